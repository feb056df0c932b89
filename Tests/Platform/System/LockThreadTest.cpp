/*
 * Checks Platform::Lock: its owner may re-enter it, another thread's TryEnter fails until each
 * Enter is matched by a Leave, and LockGuard keeps two threads' increments from being lost.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Platform/System/Lock.h"
#include "Platform/System/Thread.h"

namespace {

struct Shared {
  Platform::Lock lock;
  std::atomic<int> tryResult{-1};
  int counter = 0;
};

void TryFromOtherThread(void* argument) {
  Shared* shared = static_cast<Shared*>(argument);
  // A successful try is left at once, so the lock's count is unchanged for the main thread.
  const bool taken = shared->lock.TryEnter();
  if (taken) shared->lock.Leave();
  shared->tryResult = taken ? 1 : 0;
}

void AddMany(void* argument) {
  Shared* shared = static_cast<Shared*>(argument);
  for (int i = 0; i < 10000; ++i) {
    Platform::LockGuard guard(shared->lock);
    ++shared->counter;
  }
}

bool TriedFromOtherThread(Shared& shared) {
  // -1 means no result yet, so a thread that never stored one counts as neither answer.
  shared.tryResult = -1;
  Platform::JoinThread(Platform::CreateThread(0, TryFromOtherThread, &shared));
  return shared.tryResult == 1;
}

}  // namespace

TEST(Lock, IsRecursiveAndHeldUntilLeftAsOftenAsEntered) {
  Shared shared;
  shared.lock.Enter();
  EXPECT_TRUE(shared.lock.TryEnter());
  shared.lock.Leave();
  EXPECT_FALSE(TriedFromOtherThread(shared));
  shared.lock.Leave();
  EXPECT_TRUE(TriedFromOtherThread(shared));
}

TEST(Lock, KeepsTwoThreadsApart) {
  Shared shared;
  Platform::Thread* other = Platform::CreateThread(0, AddMany, &shared);
  AddMany(&shared);
  Platform::JoinThread(other);
  // 10000 increments from each thread; any lost update would show as less.
  EXPECT_EQ(shared.counter, 20000);
}
