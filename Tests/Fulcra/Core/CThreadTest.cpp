#include <gtest/gtest.h>

#include <atomic>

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
    return m_nPasses < 0 || m_nCount < m_nPasses;
  }
  std::atomic<int> m_nCount{0};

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

TEST(CThread, NameAndPriority) {
  CountingThread thread(1);
  EXPECT_STREQ(thread.GetName(), "");
  thread.SetName();
  EXPECT_STREQ(thread.GetName(), "LoadScreen");
  thread.SetPriority(2);
  EXPECT_EQ(thread.GetPriority(), 2);
}
