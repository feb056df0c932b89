#pragma once

// A point curve over a parameter range t0..t1, its points evenly spaced in t, evaluated
// linearly or as a Catmull-Rom spline through every point. Paths and particles use curves of
// Vector4 points (x, y and z evaluated, w carried along), texture coordinates curves of
// Vector2 points; the curve code itself only knows the axes a point type lists in SCurveAxes.

#include <cstdint>
#include <vector>

#include "Fulcra/Math/Vector2.h"
#include "Fulcra/Math/Vector4.h"

template <typename Point>
struct SCurveAxes;

template <>
struct SCurveAxes<Vector4> {
  static constexpr float Vector4::*kAxes[] = {&Vector4::x, &Vector4::y, &Vector4::z};
};

template <>
struct SCurveAxes<Vector2> {
  static constexpr float Vector2::*kAxes[] = {&Vector2::x, &Vector2::y};
};

template <typename Point>
class TSplineCurve {
 public:
  // Copies the points, over the range t0..t1. Two points become three, the midpoint joining
  // them; no points make an empty curve.
  void Init(uint32_t count, const Point* points, float t0, float t1);
  void Free();

  // Both answer the first point below t0 (and at it) and the last point at t1 and above, a
  // point with its evaluated axes only (w 0), and zero from an empty curve. A range of zero
  // or less has no inside: above t0 is the last point.
  Point EvaluateLinear(float t) const;
  Point Evaluate(float t) const;

  uint32_t GetPointCount() const { return m_nCount; }
  const Point& GetPoint(uint32_t index) const { return m_Points[index + 1]; }

 private:
  // The segment t falls in and how far along it, or false with the index of the end point t
  // lies on or beyond.
  bool Locate(float t, uint32_t& index, float& fraction) const;
  // That point's evaluated axes; zero from an empty curve.
  Point EndPoint(uint32_t index) const;

  // The points between two more that the smooth form reads beyond the ends: each end point
  // reflected through its neighbour (P[-1] = 2 P[0] - P[1], P[n] = 2 P[n-1] - P[n-2]).
  std::vector<Point> m_Points;
  uint32_t m_nCount = 0;
  float m_fStart = 0;
  float m_fRange = 0;
  float m_fScale = 0;  // segments per unit of t
};

using CSplineCurve = TSplineCurve<Vector4>;
using CSplineCurve2 = TSplineCurve<Vector2>;
