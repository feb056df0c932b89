/*
 * Checks the platform clock: TimeMs advances by at least a slept interval, and UtcDayOfMonth
 * agrees with the C library's UTC calendar date.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Platform/System/Clock.h"
#include "Platform/System/Thread.h"

TEST(Clock, CountsMillisecondsForward) {
  const uint64_t start = Platform::TimeMs();
  Platform::SleepMs(20);
  const uint64_t end = Platform::TimeMs();
  EXPECT_GE(end - start, 20u);
  // The 20 s ceiling catches a clock in the wrong unit, or a wrapped unsigned difference if end
  // came before start.
  EXPECT_LT(end - start, 20000u);
}

TEST(Clock, TellsTodaysDayOfTheMonthInUtc) {
  const time_t now = time(nullptr);
  tm date;
  gmtime_r(&now, &date);
  // tm_mday % 31 + 1 accepts the next day (31 gives 1), and the plain 1 covers shorter months,
  // such as a 30th rolling over.
  const int day = Platform::UtcDayOfMonth();
  // Midnight may pass between the two readings.
  EXPECT_TRUE(day == date.tm_mday || day == date.tm_mday % 31 + 1 || day == 1) << day;
}
