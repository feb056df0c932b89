#pragma once

#include <cstdint>

#include "Fulcra/Debug/CActivator.h"

// The profiler switch the menu and game states toggle (F1); nothing else reads it.
class CProfiler : public CActivator {
 public:
  // Created on first use.
  static CProfiler* GetInstance();

  // Ticks of the engine's performance counter in one microsecond.
  int64_t GetTicksPerMicrosecond() const { return m_nTicksPerMicrosecond; }

 private:
  CProfiler();

  int64_t m_nTicksPerMicrosecond;
};
