/*
 * Tests the scalar helpers: WrapMod gives remainders in [0, b) where FMod keeps the sign of a,
 * along with Max, Min and Clamp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Math/Scalar.h"

TEST(Scalar, WrapModMovesNegativeRemaindersIntoRange) {
  const struct {
    float a, b, result;
  } kCases[] = {{-1, 3, 2}, {4, 3, 1}, {-3, 3, 0}, {-0.5f, 2, 1.5f}, {7.5f, 2.5f, 0}};
  // For example, -1 by 3 gives 2 here, while FMod gives -1.
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(WrapMod(c.a, c.b), c.result) << c.a << " by " << c.b;
  EXPECT_FLOAT_EQ(FMod(-1, 3), -1);
}

TEST(Scalar, MaxMinAndClamp) {
  EXPECT_EQ(Max(2, 3), 3);
  EXPECT_EQ(Max(-2, -3), -2);
  EXPECT_EQ(Min(2, 3), 2);
  EXPECT_EQ(Max(NAN, 1), 1);  // a - b >= 0 fails for NaN: b
  EXPECT_EQ(Clamp(5, 0, 1), 1);
  EXPECT_EQ(Clamp(-5, 0, 1), 0);
  EXPECT_EQ(Clamp(0.25f, 0, 1), 0.25f);
}
