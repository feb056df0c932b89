/*
 * Tests CIdleSensor, which runs the registered idle callbacks once more than a second has passed
 * since the last pump time kept in g_nLastPumpTime. The sensor is driven either by calling Run
 * directly or from its own thread between Start and Stop. The fixture registers Count and removes
 * it again, so g_nCalls counts the callback runs.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Fulcra/Program/CIdleSensor.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Thread.h"

namespace {

std::atomic<int> g_nCalls{0};
void Count() { ++g_nCalls; }

class IdleSensorTest : public testing::Test {
 protected:
  void SetUp() override {
    g_nCalls = 0;
    AddIdleCallback(Count);
  }
  void TearDown() override { RemoveIdleCallback(Count); }

  // Moves the recorded pump time back instead of waiting, so the tests need no sleeps.
  static void LastPumpAgo(uint64_t milliseconds) { g_nLastPumpTime = Platform::TimeMs() - milliseconds; }
};

}  // namespace

TEST_F(IdleSensorTest, CallsOnlyAfterMoreThanASecondWithoutAPump) {
  CIdleSensor sensor;
  RecordPump();
  sensor.Run();
  LastPumpAgo(500);  // well inside the second, so that a slow machine stays inside it too
  sensor.Run();
  EXPECT_EQ(g_nCalls, 0);
  EXPECT_FALSE(sensor.IsIdle());

  // 1001 ms is just past the one-second limit: one callback run, and the sensor reports idle.
  LastPumpAgo(1001);
  sensor.Run();
  EXPECT_EQ(g_nCalls, 1);
  EXPECT_TRUE(sensor.IsIdle());
}

TEST_F(IdleSensorTest, ThePumpClearsTheIdleFlag) {
  CIdleSensor sensor;
  // RecordPump reaches the sensor through g_pIdleSensor, so the global is set for this test and
  // cleared at its end.
  g_pIdleSensor = &sensor;
  LastPumpAgo(5000);
  sensor.Run();
  EXPECT_TRUE(sensor.IsIdle());
  RecordPump();
  EXPECT_FALSE(sensor.IsIdle());
  sensor.Run();
  // The fresh pump keeps the second Run from calling again, so the count stays at 1.
  EXPECT_EQ(g_nCalls, 1);
  g_pIdleSensor = nullptr;
}

TEST_F(IdleSensorTest, CallsFromItsOwnThreadUntilStopped) {
  CIdleSensor sensor;
  LastPumpAgo(5000);
  sensor.Start();
  while (g_nCalls < 2) Platform::YieldThread();
  sensor.Stop();
  EXPECT_FALSE(sensor.IsActive());
}

// The count taken right after RemoveIdleCallback returns must not grow, even while the sensor
// thread keeps running until Stop.
TEST_F(IdleSensorTest, RemovedCallbackIsNotRunningOnceRemoveReturns) {
  CIdleSensor sensor;
  LastPumpAgo(5000);
  sensor.Start();
  while (g_nCalls < 1) Platform::YieldThread();
  RemoveIdleCallback(Count);
  const int calls = g_nCalls;
  sensor.Stop();
  EXPECT_EQ(g_nCalls, calls);
}
