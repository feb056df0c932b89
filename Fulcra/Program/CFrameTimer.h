#pragma once

#include <cstdint>
#include <mutex>

#include "Fulcra/Core/CMemWatch.h"

// Turns the engine clock into a smooth time step: the step of a frame is the mean frame
// time of the last 16 frames. A loading screen's thread begins frames while the main thread
// enters a state and reads the time: every operation takes the timer's lock.
class CFrameTimer : public CMemWatch {
 public:
  static const uint32_t kHistorySize = 16;

  CFrameTimer();

  void Reset();
  // Once a frame.
  void Update();
  void Pause();
  void Resume();
  bool IsPaused() const;

  // Stands the timer at that time and step until the next Update: for tests and tools that
  // step time themselves.
  void Set(float elapsed, float step);

  float GetStep() const;
  // Seconds since the timer's base.
  float GetElapsed() const;

 private:
  void ResetLocked();

  mutable std::mutex m_Lock;
  bool m_bPaused = false;
  float m_fElapsed = 0.0f;
  float m_fStep = 0.0f;
  float m_fBase = 0.0f;
  float m_fMaxStep = 1000000.0f;
  float m_fSavedStep = 0.0f;
  float m_fSavedElapsed = 0.0f;
  float m_fHistory[kHistorySize] = {};
  uint32_t m_nHistoryIndex = 0;
  float m_fHistorySum = 0.0f;
};

// The program's frame timer; made by the entry and by EngineInit.
extern CFrameTimer* g_pFrameTimer;
