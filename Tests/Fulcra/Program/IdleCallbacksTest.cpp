/*
 * Tests the process-wide idle callback list: the order of calls, duplicate registrations and
 * removal. Run clears the log, runs the list once and returns the letters in the order the
 * callbacks ran. TearDown removes all three callbacks so the next test starts from an empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Program/CIdleSensor.h"

namespace {

std::string g_calls;
void CallA() { g_calls += "a"; }
void CallB() { g_calls += "b"; }
void CallC() { g_calls += "c"; }

class IdleCallbacksTest : public testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override {
    for (IdleCallback callback : {CallA, CallB, CallC}) RemoveIdleCallback(callback);
  }
  static std::string Run() {
    g_calls.clear();
    RunIdleCallbacks();
    return g_calls;
  }
};

}  // namespace

TEST_F(IdleCallbacksTest, RunInOrderOfRegistrationAndOnceEach) {
  AddIdleCallback(CallB);
  AddIdleCallback(CallA);
  AddIdleCallback(CallB);
  // Adding B a second time changes nothing: B keeps its first place and runs once.
  EXPECT_EQ(Run(), "ba");
}

TEST_F(IdleCallbacksTest, RemovingKeepsTheOthersInOrder) {
  AddIdleCallback(CallA);
  AddIdleCallback(CallB);
  AddIdleCallback(CallC);
  RemoveIdleCallback(CallC);
  EXPECT_EQ(Run(), "ab");
  RemoveIdleCallback(CallA);
  EXPECT_EQ(Run(), "b");
  // A callback added again after removal goes to the end of the list.
  AddIdleCallback(CallA);
  EXPECT_EQ(Run(), "ba");
}

TEST_F(IdleCallbacksTest, RemovingAnUnknownCallbackChangesNothing) {
  AddIdleCallback(CallA);
  // Removing a callback that was never added leaves the list as it was.
  RemoveIdleCallback(CallB);
  EXPECT_EQ(Run(), "a");
}
