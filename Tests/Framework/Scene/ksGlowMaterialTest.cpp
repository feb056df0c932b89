/*
 * Runs BlurGlow on a 3x3 RGBA capture holding one green texel at the centre. Every column of the
 * glow must get green 10, 13 and 4 from the top row down, and red must stay 0 everywhere.
 */
#include "Framework/Scene/ksGlowMaterial.h"

#include <gtest/gtest.h>

#include <cstdint>

using Kestrom::BlurGlow;

TEST(GlowMaterial, BlurReadsRowsAboveAlreadyBlurred) {
  uint8_t capture[3 * 3 * 4] = {};
  capture[(1 * 3 + 1) * 4 + 1] = 90;  // green at the centre
  uint8_t glow[sizeof(capture)] = {};
  BlurGlow(capture, glow, 3, 3, 1);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      const uint8_t expected[3] = {10, 13, 4};
      EXPECT_EQ(glow[(y * 3 + x) * 4 + 1], expected[y]) << x << "," << y;
      EXPECT_EQ(glow[(y * 3 + x) * 4 + 0], 0) << x << "," << y;
    }
  }
}
