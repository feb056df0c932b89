#pragma once

#include <cmath>

// a when a - b >= 0, else b (so b when either is NaN).
inline float Max(float a, float b) { return a - b >= 0 ? a : b; }
inline float Min(float a, float b) { return a - b <= 0 ? a : b; }
inline float Clamp(float value, float lo, float hi) { return Min(Max(value, lo), hi); }
inline float Sqrt(float value) { return std::sqrt(value); }
inline float Sin(float angle) { return std::sin(angle); }
inline float FMod(float a, float b) { return std::fmod(a, b); }

// The remainder of a by b, moved into [0, b) when it is negative.
inline float WrapMod(float a, float b) {
  const float remainder = FMod(a, b);
  return remainder < 0 ? remainder + b : remainder;
}
