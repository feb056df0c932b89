#include "Fulcra/World/CSplineCurve.h"

#include <algorithm>

namespace {

// sum of weights[k] x points[k], on the evaluated axes only.
template <typename Point, size_t N>
Point WeightedSum(const float (&weights)[N], const Point* const (&points)[N]) {
  Point result{};
  for (float Point::*axis : SCurveAxes<Point>::kAxes) {
    float sum = 0;
    for (size_t k = 0; k < N; ++k) sum += weights[k] * (*points[k]).*axis;
    result.*axis = sum;
  }
  return result;
}

template <typename Point>
Point Lerp(const Point& a, const Point& b, float f) {
  Point result{};
  for (float Point::*axis : SCurveAxes<Point>::kAxes) result.*axis = a.*axis + f * (b.*axis - a.*axis);
  return result;
}

template <typename Point>
Point AxesOf(const Point& point) {
  return WeightedSum<Point, 1>({1.0f}, {&point});
}

// p reflected through centre: 2 centre - p, standing in for a point beyond an end.
template <typename Point>
Point Reflected(const Point& centre, const Point& p) {
  return WeightedSum<Point, 2>({2.0f, -1.0f}, {&centre, &p});
}

}  // namespace

template <typename Point>
void TSplineCurve<Point>::Init(uint32_t count, const Point* points, float t0, float t1) {
  Free();
  if (count == 2) {
    m_Points = {points[0], Lerp(points[0], points[1], 0.5f), points[1]};
  } else {
    m_Points.assign(points, points + count);
  }
  m_fStart = t0;
  m_fEnd = t1;
  m_fRange = t1 - t0;
  m_fScale = m_fRange > 0 && !m_Points.empty() ? static_cast<float>(m_Points.size() - 1) / m_fRange : 0;
}

template <typename Point>
void TSplineCurve<Point>::Free() {
  m_Points.clear();
  m_Points.shrink_to_fit();
}

template <typename Point>
bool TSplineCurve<Point>::Locate(float t, uint32_t& segment, float& fraction, Point& end) const {
  if (m_Points.empty()) {
    end = Point{};
    return false;
  }
  // Written so that a t that is not a number lands on the first point.
  if (!(t > m_fStart)) {
    end = AxesOf(m_Points.front());
    return false;
  }
  const uint32_t last = GetPointCount() - 1;
  const float u = (t - m_fStart) * m_fScale;
  if (!(m_fRange > 0) || !(u < static_cast<float>(last))) {
    end = AxesOf(m_Points.back());
    return false;
  }
  // A float just below a large last index may round up to it.
  segment = std::min(static_cast<uint32_t>(u), last - 1);
  fraction = u - static_cast<float>(segment);
  return true;
}

template <typename Point>
Point TSplineCurve<Point>::EvaluateLinear(float t) const {
  uint32_t i = 0;
  float f = 0;
  Point end;
  if (!Locate(t, i, f, end)) return end;
  return Lerp(m_Points[i], m_Points[i + 1], f);
}

template <typename Point>
Point TSplineCurve<Point>::Evaluate(float t) const {
  uint32_t i = 0;
  float f = 0;
  Point end;
  if (!Locate(t, i, f, end)) return end;
  const uint32_t last = GetPointCount() - 1;
  const Point& p1 = m_Points[i];
  const Point& p2 = m_Points[i + 1];
  const Point before = i == 0 ? Reflected(p1, p2) : m_Points[i - 1];
  const Point after = i + 1 == last ? Reflected(p2, p1) : m_Points[i + 2];
  const float f2 = f * f;
  const float f3 = f2 * f;
  const float weights[4] = {0.5f * (2 * f2 - f3 - f), 0.5f * (3 * f3 - 5 * f2 + 2), 0.5f * (4 * f2 - 3 * f3 + f),
                            0.5f * (f3 - f2)};
  return WeightedSum<Point, 4>(weights, {&before, &p1, &p2, &after});
}

template class TSplineCurve<Vector4>;
