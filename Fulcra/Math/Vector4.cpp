/*
 * Component-wise helpers over all four components, w included. Min and Max use the Scalar
 * versions, so when either component is NaN the result takes b's.
 */
#include "Fulcra/Math/Vector4.h"

#include "Fulcra/Math/Scalar.h"

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {::Min(a.x, b.x), ::Min(a.y, b.y), ::Min(a.z, b.z), ::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {::Max(a.x, b.x), ::Max(a.y, b.y), ::Max(a.z, b.z), ::Max(a.w, b.w)};
}

Vector4 Vector4::AddScaled(const Vector4& a, const Vector4& b, float s) {
  return {a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  // t is not clamped: t = 2 gives a + 2 (b - a), beyond b.
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
}
