#include "Fulcra/World/CSplineCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Support/VectorNear.h"

namespace {

Vector4 CurveV(float x, float y, float z, float w = 0) { return {x, y, z, w}; }

CSplineCurve Curve(const std::vector<Vector4>& points, float t0 = 0, float t1 = 1) {
  CSplineCurve curve;
  curve.Init(static_cast<uint32_t>(points.size()), points.data(), t0, t1);
  return curve;
}

// x = k squared, y = k, z = 1 at point k: four segments over t 0..1, a point every quarter.
// w is carried by the points but never comes out.
const std::vector<Vector4> kSquares = {CurveV(0, 0, 1, 7), CurveV(1, 1, 1, 7), CurveV(4, 2, 1, 7), CurveV(9, 3, 1, 7),
                                       CurveV(16, 4, 1, 7)};

}  // namespace

TEST(CSplineCurve, TwoPointsGainTheirMidpoint) {
  const CSplineCurve curve = Curve({CurveV(0, 2, 4), CurveV(2, 6, -4)});
  EXPECT_EQ(curve.GetPointCount(), 3u);
  ExpectVectorNear(curve.GetPoint(1), CurveV(1, 4, 0));
  ExpectVectorNear(curve.EvaluateLinear(0.5f), CurveV(1, 4, 0));
  ExpectVectorNear(curve.Evaluate(0.5f), CurveV(1, 4, 0));
}

// At f = 0.5 the weights are -1/16, 9/16, 9/16, -1/16 of the points around the segment; the
// end segments reflect the end point: P[-1] = 2 P[0] - P[1], P[5] = 2 P[4] - P[3].
TEST(CSplineCurve, EachFormAnswersItsOwnRule) {
  const CSplineCurve curve = Curve(kSquares);
  const struct {
    float t;
    Vector4 linear;
    Vector4 smooth;
  } kCases[] = {
      {-5.0f, CurveV(0, 0, 1), CurveV(0, 0, 1)},  // below t0: the first point
      {0.0f, CurveV(0, 0, 1), CurveV(0, 0, 1)},
      {0.25f, CurveV(1, 1, 1), CurveV(1, 1, 1)},  // through each point at its parameter
      {0.5f, CurveV(4, 2, 1), CurveV(4, 2, 1)},
      {0.75f, CurveV(9, 3, 1), CurveV(9, 3, 1)},
      {0.125f, CurveV(0.5f, 0.5f, 1), CurveV((1 + 0 * 9 + 1 * 9 - 4) / 16.0f, 0.5f, 1)},  // first segment, P[-1].x = -1
      {0.625f, CurveV(6.5f, 2.5f, 1), CurveV((-1 + 4 * 9 + 9 * 9 - 16) / 16.0f, 2.5f, 1)},    // a middle one
      {0.875f, CurveV(12.5f, 3.5f, 1), CurveV((-4 + 9 * 9 + 16 * 9 - 23) / 16.0f, 3.5f, 1)},  // last, P[5].x = 23
      {1.0f, CurveV(16, 4, 1), CurveV(16, 4, 1)},  // t1 and above: the last point
      {9.0f, CurveV(16, 4, 1), CurveV(16, 4, 1)},
      {NAN, CurveV(0, 0, 1), CurveV(0, 0, 1)},  // no position at all: the first point
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.t);
    ExpectVectorNear(curve.EvaluateLinear(c.t), c.linear);
    ExpectVectorNear(curve.Evaluate(c.t), c.smooth);
  }
}

TEST(CSplineCurve, ARangeOtherThanZeroToOneSpacesThePointsOverIt) {
  const CSplineCurve curve = Curve(kSquares, 2, 4);
  ExpectVectorNear(curve.Evaluate(1.9f), CurveV(0, 0, 1));
  ExpectVectorNear(curve.Evaluate(3.0f), CurveV(4, 2, 1));
  ExpectVectorNear(curve.EvaluateLinear(3.25f), CurveV(6.5f, 2.5f, 1));
  ExpectVectorNear(curve.Evaluate(4.0f), CurveV(16, 4, 1));
}

TEST(CSplineCurve, DegenerateCurvesStillAnswer) {
  const CSplineCurve empty = Curve({});
  const CSplineCurve single = Curve({CurveV(3, 4, 5, 1)});
  const CSplineCurve zeroRange = Curve(kSquares, 1, 1);
  const CSplineCurve backwards = Curve(kSquares, 1, 0);
  const struct {
    const char* what;
    const CSplineCurve& curve;
    float t;
    Vector4 expected;
  } kCases[] = {
      {"empty", empty, 0.5f, CurveV(0, 0, 0)},
      {"single below", single, -1.0f, CurveV(3, 4, 5)},
      {"single inside", single, 0.5f, CurveV(3, 4, 5)},
      {"single above", single, 2.0f, CurveV(3, 4, 5)},
      {"zero range below", zeroRange, 0.5f, CurveV(0, 0, 1)},
      {"zero range at t0", zeroRange, 1.0f, CurveV(0, 0, 1)},
      {"zero range above", zeroRange, 1.5f, CurveV(16, 4, 1)},
      {"backwards range above t0", backwards, 1.5f, CurveV(16, 4, 1)},
      {"backwards range inside", backwards, 0.5f, CurveV(0, 0, 1)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ExpectVectorNear(c.curve.EvaluateLinear(c.t), c.expected);
    ExpectVectorNear(c.curve.Evaluate(c.t), c.expected);
  }
}

TEST(CSplineCurve, FreeAndInitAgainReplaceThePoints) {
  CSplineCurve curve = Curve(kSquares);
  curve.Free();
  EXPECT_EQ(curve.GetPointCount(), 0u);
  ExpectVectorNear(curve.Evaluate(0.5f), CurveV(0, 0, 0));
  const Vector4 two[] = {CurveV(0, 0, 0), CurveV(4, 0, 0)};
  curve.Init(2, two, 0, 1);
  EXPECT_EQ(curve.GetPointCount(), 3u);
  ExpectVectorNear(curve.Evaluate(0.25f), CurveV(1, 0, 0));
}

// Texture coordinates curves: the same construction and linear form over two axes.
TEST(CSplineCurve2, TwoAxisPointsFollowTheSameRules) {
  const Vector2 points[] = {{0, 0}, {2, 4}};
  CSplineCurve2 curve;
  curve.Init(2, points, 0, 1);
  EXPECT_EQ(curve.GetPointCount(), 3u);
  const struct {
    float t;
    float u, v;
  } kCases[] = {{-1, 0, 0}, {0.25f, 0.5f, 1}, {0.5f, 1, 2}, {0.75f, 1.5f, 3}, {2, 2, 4}};
  for (const auto& c : kCases) {
    const Vector2 point = curve.EvaluateLinear(c.t);
    EXPECT_FLOAT_EQ(point.x, c.u) << c.t;
    EXPECT_FLOAT_EQ(point.y, c.v) << c.t;
  }
}
