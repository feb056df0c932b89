#pragma once

#include "Fulcra/Program/EngineClock.h"

// The engine's stepped clock while it lives, from 0, each engine pass the given seconds; the
// system clock again afterwards.
class CSteppedClock {
 public:
  explicit CSteppedClock(double passSeconds = kSteppedPassSeconds) { SetSteppedClock(true, passSeconds); }
  ~CSteppedClock() { SetSteppedClock(false); }
  CSteppedClock(const CSteppedClock&) = delete;
  CSteppedClock& operator=(const CSteppedClock&) = delete;
};
