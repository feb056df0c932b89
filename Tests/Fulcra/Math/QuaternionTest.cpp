#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Math/Quaternion.h"

TEST(Quaternion, FromAxisAngleNormalisesTheAxis) {
  const Quaternion q = Quaternion::FromAxisAngle({0, 0, 5, 0}, 1.0f);
  EXPECT_FLOAT_EQ(q.z, std::sin(0.5f));
  EXPECT_FLOAT_EQ(q.w, std::cos(0.5f));
  EXPECT_EQ(q.x, 0);
}

TEST(Quaternion, MultiplyIsTheHamiltonProduct) {
  const Quaternion i{1, 0, 0, 0};
  const Quaternion j{0, 1, 0, 0};
  const Quaternion k = Quaternion::Multiply(i, j);
  EXPECT_EQ(k.z, 1);
  EXPECT_EQ(k.w, 0);
  const Quaternion minusK = Quaternion::Multiply(j, i);
  EXPECT_EQ(minusK.z, -1);
  const Quaternion minusOne = Quaternion::Multiply(i, i);
  EXPECT_EQ(minusOne.w, -1);

  // Two quarter turns about one axis make a half turn.
  const Quaternion quarter = Quaternion::FromAxisAngle({0, 1, 0, 0}, 1.5707963f);
  const Quaternion half = Quaternion::Multiply(quarter, quarter);
  EXPECT_NEAR(half.y, 1, 1e-6f);
  EXPECT_NEAR(half.w, 0, 1e-6f);
}

TEST(Quaternion, NormalizeLeavesTinyQuaternionsUnchanged) {
  Quaternion tiny{0.00005f, 0, 0, 0};
  tiny.Normalize();
  EXPECT_EQ(tiny.x, 0.00005f);
  Quaternion q{0, 3, 0, 4};
  q.Normalize();
  EXPECT_FLOAT_EQ(q.y, 0.6f);
  EXPECT_FLOAT_EQ(q.w, 0.8f);
}
