#pragma once

#include <gtest/gtest.h>

#include "Fulcra/Math/Vector4.h"

// x, y and z within the tolerance, w exactly.
inline void ExpectVectorNear(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
  EXPECT_EQ(actual.w, expected.w);
}
