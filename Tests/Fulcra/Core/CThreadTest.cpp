#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fulcra/Core/CThread.h"
#include "Platform/System/Thread.h"

namespace {

class CountingThread : public CThread {
 public:
  explicit CountingThread(int passes) : CThread(256, 0), m_nPasses(passes) {}
  ~CountingThread() override { Stop(); }
  bool Run() override {
    ++m_nCount;
    Platform::SleepMs(1);
    return !m_bGiveUp && (m_nPasses < 0 || m_nCount < m_nPasses);
  }
  std::atomic<int> m_nCount{0};
  std::atomic<bool> m_bGiveUp{false};  // ends a looping body from the test's side

 private:
  int m_nPasses;
};

}  // namespace

TEST(CThread, BodyThatEndsAtOnce) {
  CountingThread thread(1);
  thread.Start();
  while (thread.IsActive()) Platform::YieldThread();
  EXPECT_EQ(thread.m_nCount, 1);
  thread.Stop();  // returns at once: the thread has ended
  EXPECT_FALSE(thread.IsActive());
}

TEST(CThread, LoopingBodyStopsAfterItsPass) {
  CountingThread thread(-1);
  thread.Start();
  EXPECT_TRUE(thread.IsActive());
  while (thread.m_nCount < 3) Platform::YieldThread();
  thread.Stop();
  const int passes = thread.m_nCount;
  EXPECT_FALSE(thread.IsActive());
  Platform::SleepMs(5);
  EXPECT_EQ(thread.m_nCount, passes);
}

TEST(CThread, RestartsAndEndsItself) {
  CountingThread thread(3);
  for (int round = 0; round < 2; ++round) {
    thread.m_nCount = 0;
    thread.Start();
    while (thread.IsActive()) Platform::YieldThread();
    EXPECT_EQ(thread.m_nCount, 3);
  }
}

// Starting a looping thread again while it runs ends the old body after its pass, then runs the
// new one; the wait for that is bounded, so a Start that waits forever fails instead of hanging.
TEST(CThread, RestartingARunningLoopingThreadRunsItAnew) {
  CountingThread thread(-1);
  thread.Start();
  while (thread.m_nCount < 2) Platform::YieldThread();
  std::atomic<bool> restarted{false};
  std::thread restarter([&] {
    thread.Start();
    restarted = true;
  });
  const int kWaitMs = 5000;
  for (int waited = 0; !restarted && waited < kWaitMs; ++waited) Platform::SleepMs(1);
  const bool inTime = restarted;
  EXPECT_TRUE(inTime) << "Start still waits for the old body";
  thread.m_bGiveUp = !inTime;
  restarter.join();
  const int passes = thread.m_nCount;
  if (inTime) {
    while (thread.m_nCount < passes + 2) Platform::YieldThread();
    EXPECT_TRUE(thread.IsActive());
  }
}

TEST(CThread, NameAndPriority) {
  CountingThread thread(1);
  EXPECT_STREQ(thread.GetName(), "");
  thread.SetName();
  EXPECT_STREQ(thread.GetName(), "LoadScreen");
  thread.SetPriority(2);
  EXPECT_EQ(thread.GetPriority(), 2);
}
