#pragma once

#include <atomic>
#include <cstdint>

#include "Fulcra/Core/CThread.h"

using IdleCallback = void (*)();

// Keeps registered work (music and sound streaming) going while the main thread is busy
// and no longer pumps messages: when the last pump lies more than a second back, the
// sensor calls every idle callback on its own thread, ten times a second.
class CIdleSensor : public CThread {
 public:
  static const uint64_t kIdleAfterMs = 1000;
  static const uint32_t kPassMs = 100;

  CIdleSensor();
  ~CIdleSensor() override;

  bool Run() override;
  bool IsIdle() const { return m_bIdle; }
  void ClearIdle() { m_bIdle = false; }

 private:
  std::atomic<bool> m_bIdle{false};
};

// The program's sensor, running from window creation to shutdown.
extern CIdleSensor* g_pIdleSensor;
// System-clock milliseconds of the main thread's last message pump.
extern std::atomic<uint64_t> g_nLastPumpTime;
// Called by the message pump: takes the time and clears the sensor's idle flag.
void RecordPump();

// The idle callbacks are kept in the order of registration; the same callback is kept
// once. The sensor's thread walks the list under its lock, so once RemoveIdleCallback
// returns the callback is no longer running and will not run again.
void AddIdleCallback(IdleCallback callback);
void RemoveIdleCallback(IdleCallback callback);
void RunIdleCallbacks();
