// The program tests' waits (Tests/Support/ProgressWait.h) over real processes: a program
// that sleeps is stuck once the stall limit passes, one that computes only runs out of time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

#include "Support/ChildProcess.h"
#include "Support/ProgressWait.h"
#include "Support/VirtualDisplay.h"

namespace {

const std::chrono::seconds kLimit(2), kStall(1), kBound(60);

// Waits until the wait is over; false when it is not within the bound.
bool RunOut(CProgressWait& wait) {
  const auto end = std::chrono::steady_clock::now() + kBound;
  while (!wait.IsOver()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

TEST(ProgressWait, AProgramThatNeitherDrawsNorComputesIsStuck) {
  CChildProcess program(StartProgram({"sleep", "100"}, {}));
  ASSERT_TRUE(program.IsStarted());
  CProgressWait wait(program.GetPid(), kBound, kStall);
  ASSERT_TRUE(RunOut(wait));
  EXPECT_EQ(wait.Describe().rfind("stuck:", 0), 0u) << wait.Describe();
}

TEST(ProgressWait, AProgramThatComputesIsSlowNotStuck) {
  CChildProcess program(StartProgram({"sh", "-c", "while :; do :; done"}, {}));
  ASSERT_TRUE(program.IsStarted());
  const auto start = std::chrono::steady_clock::now();
  CProgressWait wait(program.GetPid(), kLimit, kStall);
  ASSERT_TRUE(RunOut(wait));
  EXPECT_GE(std::chrono::steady_clock::now() - start, kLimit);
  EXPECT_EQ(wait.Describe().rfind("still working", 0), 0u) << wait.Describe();
}

TEST(ProgressWait, DrawingIsProgressToo) {
  CChildProcess program(StartProgram({"sleep", "100"}, {}));
  CProgressWait wait(program.GetPid(), kBound, kStall);
  const auto end = std::chrono::steady_clock::now() + 3 * kStall;
  while (std::chrono::steady_clock::now() < end) {
    wait.Drew();
    ASSERT_FALSE(wait.IsOver()) << wait.Describe();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(ProgressWait, ProcessorTimeIsReadOnlyForAProcessThatIsThere) {
  EXPECT_GE(CpuTicksOf(getpid()), 0);
  EXPECT_EQ(CpuTicksOf(0x7FFFFFFF), -1);
}
