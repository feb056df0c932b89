/*
 * Tests the Vector3 and Vector4 value types: normalization, dot and cross products, the arithmetic
 * operators and per-component Min and Max. The Vector3 cases pass a nonzero fourth component and
 * expect every result to carry w = 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Math/Vector4.h"

TEST(Vector3, NormalizeLeavesTinyVectorsUnchanged) {
  // This vector has length 0.00005, and Normalize is expected to leave it exactly as it was.
  Vector3 tiny{0.00005f, 0, 0, 0};
  tiny.Normalize();
  EXPECT_EQ(tiny.x, 0.00005f);
  EXPECT_EQ(tiny.y, 0);

  // The length is taken over x, y and z only: (3, 4, 0) has length 5 and gives 0.6 and 0.8, while
  // w = 7 is dropped to 0.
  Vector3 v{3, 4, 0, 7};
  v.Normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  EXPECT_EQ(v.z, 0);
  EXPECT_EQ(v.w, 0);
}

TEST(Vector3, ResultsCarryZeroW) {
  Vector3 v{1, 1, 1, 5};
  v.Set(1, 2, 3);
  EXPECT_EQ(v.w, 0);
  // The inputs' w of 9 is not summed: Add gives w = 0.
  const Vector3 sum = Vector3::Add({1, 2, 3, 9}, {10, 20, 30, 9});
  EXPECT_EQ(sum.x, 11);
  EXPECT_EQ(sum.y, 22);
  EXPECT_EQ(sum.z, 33);
  EXPECT_EQ(sum.w, 0);
}

TEST(Vector3, OperatorsDotAndCrossFollowTheRightHand) {
  const Vector3 x{1, 0, 0, 7}, y{0, 1, 0, 7};
  // Right-handed: x cross y gives +z.
  const Vector3 z = Vector3::Cross(x, y);
  EXPECT_EQ((std::vector<float>{z.x, z.y, z.z, z.w}), (std::vector<float>{0, 0, 1, 0}));
  // 1*4 + 2*5 + 3*6 = 32; the two w components of 9 add nothing.
  EXPECT_EQ(Vector3::Dot({1, 2, 3, 9}, {4, 5, 6, 9}), 32);
  // (0, 1, 2) * 2 = (0, 2, 4), plus (0, 0, 1) gives (0, 2, 5), with w = 0.
  const Vector3 v = (Vector3{1, 2, 3, 5} - Vector3{1, 1, 1, 5}) * 2 + Vector3{0, 0, 1, 5};
  EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{0, 2, 5, 0}));
}

TEST(Vector4, MinAndMaxPerComponent) {
  const Vector4 a{1, 5, -2, 0};
  const Vector4 b{3, 4, -1, 0};
  // Each component is chosen on its own, so low mixes a and b: min(1,3)=1, min(5,4)=4,
  // min(-2,-1)=-2.
  const Vector4 low = Vector4::Min(a, b);
  const Vector4 high = Vector4::Max(a, b);
  EXPECT_EQ((std::vector<float>{low.x, low.y, low.z, low.w}), (std::vector<float>{1, 4, -2, 0}));
  EXPECT_EQ((std::vector<float>{high.x, high.y, high.z, high.w}), (std::vector<float>{3, 5, -1, 0}));
}
