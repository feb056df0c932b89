#pragma once

#include <cstdint>

namespace Platform {

// Milliseconds of a monotonic clock that never wraps and never goes back; its zero
// is some moment before the program started.
uint64_t TimeMs();

}  // namespace Platform
