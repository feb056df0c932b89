/*
 * Tests Quaternion: axis-angle construction with a normalised axis, the Hamilton product, and
 * normalisation that leaves near-zero lengths alone. It also tests Slerp, which moves at an even
 * rate along the shorter arc and takes a shortcut for nearly equal rotations. Components are x, y,
 * z, then w, and the default-constructed quaternion serves as the identity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Math/Quaternion.h"

TEST(Quaternion, FromAxisAngleNormalisesTheAxis) {
  // The axis (0, 0, 5) is normalised, so z is the sine of half the angle and w its cosine.
  const Quaternion q = Quaternion::FromAxisAngle({0, 0, 5, 0}, 1.0f);
  EXPECT_FLOAT_EQ(q.z, std::sin(0.5f));
  EXPECT_FLOAT_EQ(q.w, std::cos(0.5f));
  EXPECT_EQ(q.x, 0);
}

TEST(Quaternion, MultiplyIsTheHamiltonProduct) {
  const Quaternion i{1, 0, 0, 0};
  const Quaternion j{0, 1, 0, 0};
  // i times j is k, j times i is -k, and i times i is -1.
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
  // A length of 0.00005 is left as it is, while (0, 3, 0, 4), of length 5, becomes (0, 0.6, 0,
  // 0.8).
  Quaternion tiny{0.00005f, 0, 0, 0};
  tiny.Normalize();
  EXPECT_EQ(tiny.x, 0.00005f);
  Quaternion q{0, 3, 0, 4};
  q.Normalize();
  EXPECT_FLOAT_EQ(q.y, 0.6f);
  EXPECT_FLOAT_EQ(q.w, 0.8f);
}

namespace {

const float kQuarterTurn = 1.5707963f;

Quaternion AboutZ(float angle) { return Quaternion::FromAxisAngle({0, 0, 1, 0}, angle); }

void ExpectQuaternion(const Quaternion& q, const Quaternion& expected, const char* what) {
  EXPECT_NEAR(q.x, expected.x, 1e-6f) << what;
  EXPECT_NEAR(q.y, expected.y, 1e-6f) << what;
  EXPECT_NEAR(q.z, expected.z, 1e-6f) << what;
  EXPECT_NEAR(q.w, expected.w, 1e-6f) << what;
}

}  // namespace

TEST(Quaternion, SlerpTurnsAtAnEvenRateAlongTheShorterArc) {
  const Quaternion identity;
  const Quaternion quarter = AboutZ(kQuarterTurn);
  const Quaternion negatedQuarter{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
  const struct {
    const char* what;
    Quaternion a, b;
    float t;
    Quaternion expected;
  } kCases[] = {
      {"start", identity, quarter, 0.0f, identity},
      {"end", identity, quarter, 1.0f, quarter},
      {"a third", identity, quarter, 1.0f / 3, AboutZ(kQuarterTurn / 3)},
      {"halfway", identity, quarter, 0.5f, AboutZ(kQuarterTurn / 2)},
      // -q is q: the turn goes the short way and comes out with a's sign.
      {"negated end, halfway", identity, negatedQuarter, 0.5f, AboutZ(kQuarterTurn / 2)},
      {"negated end, a third", identity, negatedQuarter, 1.0f / 3, AboutZ(kQuarterTurn / 3)},
      // Lengths other than 1 come out normalised: halfway through a half turn.
      {"half lengths", {0, 0, 0, 0.5f}, {0, 0, 0.5f, 0}, 0.5f, AboutZ(kQuarterTurn)},
  };
  // Each case is labelled by its name, so a failing component names the case.
  for (const auto& c : kCases) ExpectQuaternion(Quaternion::Slerp(c.a, c.b, c.t), c.expected, c.what);
}

TEST(Quaternion, SlerpOfNearlyEqualRotationsIsTheSecond) {
  const Quaternion identity;
  const Quaternion close = AboutZ(0.001f);
  for (float t : {0.0f, 0.5f}) {
    // Rotations 0.001 apart return the second argument exactly, whatever t is, even when it is
    // negated, since the closeness test uses the absolute dot product.
    const Quaternion q = Quaternion::Slerp(identity, close, t);
    EXPECT_EQ(q.z, close.z) << t;
    EXPECT_EQ(q.w, close.w) << t;
  }
  const Quaternion negated{0, 0, -close.z, -close.w};
  EXPECT_EQ(Quaternion::Slerp(identity, negated, 0.0f).w, negated.w) << "the test is on |a . b|";
}
