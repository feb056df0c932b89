/*
 * Tests CFrameTimer against a process-wide engine clock that the fixture freezes, so that frames
 * have exact lengths. The clock moves only when Advance lowers g_nClockBase, and Frames pairs each
 * advance with one Update. The step is averaged over a sixteen-frame history, so short runs show a
 * partial average. The last two tests check the engine clock itself while paused and restarted.
 */
#include <gtest/gtest.h>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineClock.h"

namespace {

// The engine clock stands still during these tests and moves only by Advance.
class FrameTimerTest : public testing::Test {
 protected:
  // Pausing right after the restart freezes the clock near zero, and resetting the timer
  // afterwards starts its history from that frozen reading.
  void SetUp() override {
    RestartEngineClock();
    PauseClock();
    m_timer.Reset();
  }
  // The clock is process-wide, so it is resumed here for the tests that follow.
  void TearDown() override { ResumeClock(); }

  // Lowering the base raises the clock's reading by that many milliseconds, even while it is
  // paused.
  static void Advance(uint64_t milliseconds) { g_nClockBase -= milliseconds; }
  void Frames(int count, uint64_t milliseconds) {
    for (int i = 0; i < count; ++i) {
      Advance(milliseconds);
      m_timer.Update();
    }
  }

  CFrameTimer m_timer;
};

}  // namespace

// With one 160 ms frame in a sixteen-slot history the average is 0.160 / 16 = 0.010 s, and the
// elapsed time equals that single step.
TEST_F(FrameTimerTest, FirstUpdateAfterResetIsASixteenthOfTheFrame) {
  Frames(1, 160);
  EXPECT_NEAR(m_timer.GetStep(), 0.160f / 16, 1e-6f);
  EXPECT_NEAR(m_timer.GetElapsed(), 0.160f / 16, 1e-6f);
}

TEST_F(FrameTimerTest, SteadyFramesGiveTheirLengthOnceTheHistoryIsFull) {
  // After fifteen 20 ms frames the step is about 15/16 of 0.02 = 0.01875 s; from the sixteenth
  // frame on it is the full 0.02 s.
  Frames(15, 20);
  EXPECT_LT(m_timer.GetStep(), 0.02f - 1e-4f);
  for (int frame = 16; frame <= 40; ++frame) {
    Frames(1, 20);
    EXPECT_NEAR(m_timer.GetStep(), 0.02f, 1e-4f) << frame;
  }
}

TEST_F(FrameTimerTest, PauseHoldsTheTimeAndResumeGoesOnWithoutThePause) {
  Frames(32, 20);
  const float stood = m_timer.GetElapsed();
  m_timer.Pause();
  EXPECT_TRUE(m_timer.IsPaused());
  // During ten paused frames (200 ms) the step is zero and the elapsed time stays where it was.
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1, 20);
    EXPECT_EQ(m_timer.GetStep(), 0.0f);
    EXPECT_EQ(m_timer.GetElapsed(), stood);
  }
  m_timer.Resume();
  EXPECT_FALSE(m_timer.IsPaused());
  EXPECT_EQ(m_timer.GetElapsed(), stood);
  // Resume keeps the history, so the step is back at 20 ms at once.
  EXPECT_NEAR(m_timer.GetStep(), 0.02f, 1e-4f);
  Frames(16, 20);
  EXPECT_NEAR(m_timer.GetStep(), 0.02f, 1e-4f);
  // Sixteen frames of 20 ms later, less the averaging lag: the 200 paused ms don't count.
  EXPECT_LT(m_timer.GetElapsed(), stood + 16 * 0.02f);
  EXPECT_GT(m_timer.GetElapsed(), stood);
}

TEST_F(FrameTimerTest, ResetForgetsTheHistory) {
  Frames(20, 50);
  m_timer.Reset();
  EXPECT_EQ(m_timer.GetStep(), 0.0f);
  EXPECT_EQ(m_timer.GetElapsed(), 0.0f);
  Frames(1, 16);
  // The twenty 50 ms frames are forgotten: one 16 ms frame gives 0.016 / 16 = 0.001 s.
  EXPECT_NEAR(m_timer.GetStep(), 0.001f, 1e-6f);
}

TEST(EngineClock, StandsStillWhilePausedAndSkipsThePausedSpan) {
  RestartEngineClock();
  PauseClock();
  EXPECT_TRUE(IsClockPaused());
  const float paused = GetTimeSeconds();
  // Real time passes here, 50 ms, but the paused clock does not move.
  SleepSeconds(0.05f);
  EXPECT_EQ(GetTimeSeconds(), paused);
  ResumeClock();
  EXPECT_FALSE(IsClockPaused());
  const float resumed = GetTimeSeconds();
  EXPECT_GE(resumed, paused);
  // The paused span is skipped, so after Resume the reading is less than 50 ms past the paused
  // one.
  EXPECT_LT(resumed, paused + 0.05f);
}

TEST(EngineClock, RestartedWhilePausedStandsAtZeroUntilItResumes) {
  PauseClock();
  SleepSeconds(0.02f);
  // Restarting while paused sets the reading to zero and keeps the clock stopped.
  RestartEngineClock();
  EXPECT_EQ(GetTimeSeconds(), 0.0f);
  SleepSeconds(0.02f);
  EXPECT_EQ(GetTimeSeconds(), 0.0f);
  ResumeClock();
  EXPECT_GE(GetTimeSeconds(), 0.0f);
  EXPECT_LT(GetTimeSeconds(), 60.0f);
}
