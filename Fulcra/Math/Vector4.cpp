#include "Fulcra/Math/Vector4.h"

#include "Fulcra/Math/Scalar.h"

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {::Min(a.x, b.x), ::Min(a.y, b.y), ::Min(a.z, b.z), ::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {::Max(a.x, b.x), ::Max(a.y, b.y), ::Max(a.z, b.z), ::Max(a.w, b.w)};
}
