/*
 * Reads the system clocks: monotonic milliseconds from CLOCK_MONOTONIC, and the day of the month
 * from the UTC calendar.
 */
#include "Platform/System/Clock.h"

#include <ctime>

namespace Platform {

uint64_t TimeMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Nanoseconds are truncated; 2 s plus 999,999,999 ns gives 2999.
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

int UtcDayOfMonth() {
  const time_t now = time(nullptr);
  tm date;
  gmtime_r(&now, &date);
  return date.tm_mday;
}

}  // namespace Platform
