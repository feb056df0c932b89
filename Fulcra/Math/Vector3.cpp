/*
 * Basic 3D vector arithmetic. Length and Dot ignore w; Set, Add and Cross set w to 0 in their
 * results.
 */
#include "Fulcra/Math/Vector3.h"

#include "Fulcra/Math/Scalar.h"

namespace {
const float kShortestVector = 0.0001f;
}  // namespace

void Vector3::Set(float newX, float newY, float newZ) {
  x = newX;
  y = newY;
  z = newZ;
  w = 0;
}

float Vector3::Length() const { return Sqrt(x * x + y * y + z * z); }

void Vector3::Normalize() {
  const float length = Length();
  // A vector of length 0.0001 or less is left unchanged, its w included, so a zero vector stays
  // zero.
  if (length > kShortestVector) Set(x / length, y / length, z / length);
}

Vector3 Vector3::Add(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 0}; }

float Vector3::Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
  // Example: Cross((1, 0, 0), (0, 1, 0)) = (0, 0, 1).
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0};
}
