#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fulcra/Program/EngineClock.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Thread.h"

// The loading thread resumes the clock when it begins a frame, while the main thread may
// resume it too: the paused span is taken off the clock once.
TEST(EngineClockThread, TwoThreadsResumingTogetherSkipThePausedSpanOnce) {
  const uint64_t kPausedMs = 100000;
  std::atomic<int> round{0};
  std::atomic<int> resumed{0};
  std::thread other([&] {
    for (int expected = 1; expected <= 200; ++expected) {
      while (round < expected) Platform::YieldThread();
      ResumeClock();
      ++resumed;
    }
  });
  int wrongRounds = 0;
  for (int r = 1; r <= 200; ++r) {
    RestartEngineClock();
    g_nClockBase -= kPausedMs;                            // the clock has run for the paused span...
    g_nClockPauseStart = Platform::TimeMs() - kPausedMs;  // ...then stood still for it
    const float before = GetTimeSeconds();
    ++round;
    ResumeClock();
    while (resumed < r) Platform::YieldThread();
    const float after = GetTimeSeconds();
    wrongRounds += after < before - 1.0f || after > before + 60.0f;
  }
  other.join();
  EXPECT_EQ(wrongRounds, 0);
}
