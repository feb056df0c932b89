#include <gtest/gtest.h>

#include <vector>

#include "Fulcra/Program/EngineClock.h"
#include "Support/EngineFixture.h"

namespace {

std::vector<float> g_aReadings;

// Each engine pass is 1/60 s of the stepped clock, however long it takes; sleeping moves it
// on by nothing.
void StepTheClock(int) {
  SetSteppedClock(true);
  g_aReadings.push_back(GetTimeSeconds());
  SleepSeconds(0.05f);
  g_aReadings.push_back(GetTimeSeconds());
  for (int pass = 0; pass < 60; ++pass) EngineUpdate();
  g_aReadings.push_back(GetTimeSeconds());
  for (int pass = 0; pass < 3540; ++pass) AdvanceSteppedClock();
  g_aReadings.push_back(GetTimeSeconds());
  SetSteppedClock(false);
  g_aReadings.push_back(GetTimeSeconds());
  SleepSeconds(0.05f);
  g_aReadings.push_back(GetTimeSeconds());
}

}  // namespace

TEST(SteppedClock, MovesOnBySixtiethsWithEachEnginePassOnly) {
  g_aReadings.clear();
  ASSERT_EQ(TestSupport::RunEngine(StepTheClock), 0);
  ASSERT_EQ(g_aReadings.size(), 6u);
  EXPECT_EQ(g_aReadings[0], 0.0f);
  EXPECT_EQ(g_aReadings[1], 0.0f);
  EXPECT_FLOAT_EQ(g_aReadings[2], 1.0f);
  EXPECT_FLOAT_EQ(g_aReadings[3], 60.0f);
  // The system clock again: sleeping moves it on.
  EXPECT_GE(g_aReadings[5] - g_aReadings[4], 0.04f);
}

// A pass of the length given: a tenth of a second each, the framework's longest frame.
TEST(SteppedClock, MovesOnByTheGivenPass) {
  g_aReadings.clear();
  ASSERT_EQ(TestSupport::RunEngine([](int) {
              SetSteppedClock(true, 0.1);
              for (int pass = 0; pass < 10; ++pass) EngineUpdate();
              g_aReadings.push_back(GetTimeSeconds());
              SetSteppedClock(false);
            }),
            0);
  ASSERT_EQ(g_aReadings.size(), 1u);
  EXPECT_FLOAT_EQ(g_aReadings[0], 1.0f);
}
