#pragma once

// Comparing the colours of read-back pixels (0xAARRGGBB), which drivers round.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// Each channel (alpha too, when asked) within that many levels.
inline bool ColorsWithin(uint32_t a, uint32_t b, int levels, bool withAlpha) {
  for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > levels) return false;
  }
  return true;
}

// Colours equal but for driver rounding.
inline bool SameColor(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 1, true); }

// Red, green and blue within two levels; alpha is whatever blending left in the buffer.
inline bool SameRgb(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 2, false); }

// An opaque colour from its red, green and blue.
inline uint32_t Opaque(const uint8_t (&rgb)[3]) {
  return 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(SameColor, actual, expected)
