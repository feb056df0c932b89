/*
 * Checks that the profiler is one shared instance that starts inactive, returns to its state after
 * two toggles, and reports a positive tick rate.
 */
#include <gtest/gtest.h>

#include "Fulcra/Debug/CProfiler.h"

TEST(CProfiler, TogglingTwiceLeavesItAsItWas) {
  CProfiler* profiler = CProfiler::GetInstance();
  ASSERT_EQ(profiler, CProfiler::GetInstance());
  EXPECT_FALSE(profiler->IsActive());
  for (bool expected : {true, false}) {
    profiler->SetActive(!profiler->IsActive());
    EXPECT_EQ(profiler->IsActive(), expected);
  }
  EXPECT_GT(profiler->GetTicksPerMicrosecond(), 0);
}
