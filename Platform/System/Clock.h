#pragma once

#include <cstdint>

namespace Platform {

// Milliseconds of a monotonic clock that never wraps and never goes back; its zero
// is some moment before the program started.
uint64_t TimeMs();

// Today's day of the month (1..31) by the calendar in UTC.
int UtcDayOfMonth();

}  // namespace Platform
