/*
 * Runs a small-stack thread that checks, every 100 ms, how long ago the main thread last pumped
 * messages. Past one second it marks itself idle and runs the registered callbacks. RecordPump
 * moves the timestamp and clears the flag. The callback list is shared across threads under one
 * lock.
 */
#include "Fulcra/Program/CIdleSensor.h"

#include <algorithm>
#include <vector>

#include "Platform/System/Clock.h"
#include "Platform/System/Lock.h"
#include "Platform/System/Thread.h"

std::atomic<uint64_t> g_nLastPumpTime{0};
CIdleSensor* g_pIdleSensor = nullptr;

namespace {

const uint32_t kSensorStackSize = 256;

Platform::Lock g_idleCallbackLock;
std::vector<IdleCallback> g_idleCallbacks;

}  // namespace

// The pump time is taken at construction, so the time before the first pump is not counted as
// idle.
CIdleSensor::CIdleSensor() : CThread(kSensorStackSize, 0) { g_nLastPumpTime = Platform::TimeMs(); }

CIdleSensor::~CIdleSensor() { Stop(); }

bool CIdleSensor::Run() {
  const uint64_t lastPump = g_nLastPumpTime;
  // Example: a pump at 5000 ms lets the callbacks run on passes after 6000 ms.
  if (Platform::TimeMs() > lastPump + kIdleAfterMs) {
    m_bIdle = true;
    // The callbacks run on every pass while the pump stays quiet, not once per idle stretch.
    RunIdleCallbacks();
  }
  Platform::SleepMs(kPassMs);
  return true;
}

void RecordPump() {
  g_nLastPumpTime = Platform::TimeMs();
  if (g_pIdleSensor) g_pIdleSensor->ClearIdle();
}

void AddIdleCallback(IdleCallback callback) {
  Platform::LockGuard guard(g_idleCallbackLock);
  if (std::find(g_idleCallbacks.begin(), g_idleCallbacks.end(), callback) == g_idleCallbacks.end()) {
    g_idleCallbacks.push_back(callback);
  }
}

void RemoveIdleCallback(IdleCallback callback) {
  Platform::LockGuard guard(g_idleCallbackLock);
  const auto found = std::find(g_idleCallbacks.begin(), g_idleCallbacks.end(), callback);
  if (found != g_idleCallbacks.end()) g_idleCallbacks.erase(found);
}

void RunIdleCallbacks() {
  // The lock is held for the whole walk, so callers on other threads wait until every callback has
  // returned.
  Platform::LockGuard guard(g_idleCallbackLock);
  // By index: a callback may add or remove callbacks.
  for (size_t i = 0; i < g_idleCallbacks.size(); ++i) g_idleCallbacks[i]();
}
