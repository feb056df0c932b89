// The program tests' waits (Tests/Support/ProgressWait.h) over real processes: a program
// that sleeps is stuck once the stall limit passes, one that computes only runs out of time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "Support/ChildProcess.h"
#include "Support/ProgressWait.h"
#include "Support/VirtualDisplay.h"

namespace {

const std::chrono::seconds kLimit(2), kStall(1), kBound(60);

// An idle machine: the waits' limits stand as given, however busy the machine running the test.
double Idle() { return 1.0; }

// The processor time this process has used, as the kernel counts it.
double ProcessSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}
const double kBurn = 0.3;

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

// Three stall limits of a sleeping program: without its frames, the wait would be over after one.
TEST(ProgressWait, DrawingIsProgressToo) {
  CChildProcess program(StartProgram({"sleep", "100"}, {}));
  CProgressWait wait(program.GetPid(), kBound, kStall, Idle);
  const auto end = std::chrono::steady_clock::now() + 3 * kStall;
  while (std::chrono::steady_clock::now() < end) {
    wait.Drew();
    ASSERT_FALSE(wait.IsOver()) << wait.Describe();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The ticks read grow as the kernel's own count of this process's processor time does.
TEST(ProgressWait, ProcessorTimeIsReadOnlyForAProcessThatIsThere) {
  const double ticksPerSecond = double(sysconf(_SC_CLK_TCK));
  const long long before = CpuTicksOf(getpid());
  const double start = ProcessSeconds();
  double used = 0.0;
  while (used < kBurn) used = ProcessSeconds() - start;
  const long long after = CpuTicksOf(getpid());
  ASSERT_GE(before, 0);
  // A tick of rounding at either end, and what the process's other threads used meanwhile.
  EXPECT_GE(double(after - before), used * ticksPerSecond - 2.0);
  EXPECT_LE(double(after - before), (ProcessSeconds() - start) * ticksPerSecond + 2.0);
  EXPECT_EQ(CpuTicksOf(0x7FFFFFFF), -1);
}
