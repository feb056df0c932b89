#include <gtest/gtest.h>

#include "Platform/System/Clock.h"
#include "Platform/System/Thread.h"

TEST(Clock, CountsMillisecondsForward) {
  const uint64_t start = Platform::TimeMs();
  Platform::SleepMs(20);
  const uint64_t end = Platform::TimeMs();
  EXPECT_GE(end - start, 20u);
  EXPECT_LT(end - start, 20000u);
}
