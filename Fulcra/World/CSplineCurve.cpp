#include "Fulcra/World/CSplineCurve.h"

#include <algorithm>

namespace {

// w[0] p[0] + w[1] p[1] + w[2] p[2] + w[3] p[3] on the evaluated axes only, summed in pairs.
template <typename Point>
Point WeightedSum(const float (&w)[4], const Point* p) {
  Point result{};
  for (float Point::*axis : SCurveAxes<Point>::kAxes) {
    result.*axis = (w[0] * p[0].*axis + w[1] * p[1].*axis) + (w[2] * p[2].*axis + w[3] * p[3].*axis);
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
  Point result{};
  for (float Point::*axis : SCurveAxes<Point>::kAxes) result.*axis = point.*axis;
  return result;
}

// 2 centre - p.
template <typename Point>
Point Reflected(const Point& centre, const Point& p) {
  return Lerp(p, centre, 2);
}

}  // namespace

template <typename Point>
void TSplineCurve<Point>::Init(uint32_t count, const Point* points, float t0, float t1) {
  Free();
  if (count == 2) {
    const Point midpoint = Lerp(points[0], points[1], 0.5f);
    m_Points = {Reflected(points[0], midpoint), points[0], midpoint, points[1], Reflected(points[1], midpoint)};
  } else if (count > 0) {
    const Point& first = points[0];
    const Point& last = points[count - 1];
    m_Points.reserve(count + 2);
    m_Points.push_back(count > 1 ? Reflected(first, points[1]) : first);
    m_Points.insert(m_Points.end(), points, points + count);
    m_Points.push_back(count > 1 ? Reflected(last, points[count - 2]) : last);
  }
  m_nCount = m_Points.empty() ? 0 : static_cast<uint32_t>(m_Points.size() - 2);
  m_fStart = t0;
  m_fRange = t1 - t0;
  m_fScale = m_fRange > 0 && m_nCount > 0 ? static_cast<float>(m_nCount - 1) / m_fRange : 0;
}

template <typename Point>
void TSplineCurve<Point>::Free() {
  m_Points.clear();
  m_Points.shrink_to_fit();
  m_nCount = 0;
}

template <typename Point>
bool TSplineCurve<Point>::Locate(float t, uint32_t& index, float& fraction) const {
  // Written so that a t that is not a number lands on the first point.
  if (m_nCount == 0 || !(t > m_fStart)) {
    index = 0;
    return false;
  }
  const uint32_t last = m_nCount - 1;
  const float u = (t - m_fStart) * m_fScale;
  if (!(m_fRange > 0) || !(u < static_cast<float>(last))) {
    index = last;
    return false;
  }
  // A float just below a large last index may round up to it.
  index = std::min(static_cast<uint32_t>(u), last - 1);
  fraction = u - static_cast<float>(index);
  return true;
}

template <typename Point>
Point TSplineCurve<Point>::EndPoint(uint32_t index) const {
  return m_nCount == 0 ? Point{} : AxesOf(GetPoint(index));
}

template <typename Point>
Point TSplineCurve<Point>::EvaluateLinear(float t) const {
  uint32_t i = 0;
  float f = 0;
  if (!Locate(t, i, f)) return EndPoint(i);
  return Lerp(GetPoint(i), GetPoint(i + 1), f);
}

template <typename Point>
Point TSplineCurve<Point>::Evaluate(float t) const {
  uint32_t i = 0;
  float f = 0;
  if (!Locate(t, i, f)) return EndPoint(i);
  // Half of 2f^2 - f^3 - f, 3f^3 - 5f^2 + 2, 4f^2 - 3f^3 + f and f^3 - f^2: the weights of
  // the points before, at the start of, at the end of and after the segment.
  const float h = 0.5f * f;
  const float weights[4] = {h * (f * (2 - f) - 1), 1 + h * f * (3 * f - 5), h * (f * (4 - 3 * f) + 1), h * f * (f - 1)};
  return WeightedSum(weights, &GetPoint(i) - 1);
}

template class TSplineCurve<Vector4>;
template class TSplineCurve<Vector2>;
