/*
 * Checks CTutorial built with no game. Entering an unbuilt step, or leaving the number past the
 * last step, ends the process with code 1 and a message naming PN_Tutorial.cpp and the step.
 * Leaving kNoStep leaves the tutorial idle and not holding the clock.
 */
#include "Src/Gui/PN_Tutorial.h"

#include <gtest/gtest.h>

#include "Src/Game/PN_SaveData.h"

using namespace Pannato;

TEST(Tutorial, StepsThatAreNotBuiltAreFatal) {
  CTutorial tutorial(nullptr);
  // 7 lies among the seen bytes but is no step; kTutorialStepCount is the first number past them.
  const int32_t kUnbuilt = 7;
  // The expected messages spell out 27, so this assert makes a change to the step count fail the
  // build here instead of the regexes.
  static_assert(kTutorialStepCount == 27);
  const struct {
    int32_t step;
    bool entering;
    const char* message;
  } cases[] = {
      {kTutorialStepCount, true, "(^|/)PN_Tutorial\\.cpp\\([0-9]+\\): no handling for 27 tutorial init state"},
      {kUnbuilt, true, "(^|/)PN_Tutorial\\.cpp\\([0-9]+\\): no handling for 7 tutorial init state"},
      {kTutorialStepCount, false, "(^|/)PN_Tutorial\\.cpp\\([0-9]+\\): no handling for 27 tutorial uninit state"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(c.entering ? tutorial.InitState(c.step) : tutorial.UninitState(c.step), ::testing::ExitedWithCode(1),
                c.message);
  }
}

TEST(Tutorial, LeavingNoStepChangesNothing) {
  CTutorial tutorial(nullptr);
  tutorial.UninitState(CTutorial::kNoStep);
  EXPECT_EQ(tutorial.GetState(), CTutorial::kNoStep);
  EXPECT_FALSE(tutorial.IsRunning());
  EXPECT_FALSE(tutorial.HoldsClock());
}
