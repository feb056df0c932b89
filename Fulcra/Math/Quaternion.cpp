/*
 * Converts between axis-angle, rotation matrices and quaternions, and multiplies and interpolates
 * quaternions. FromMatrix reads the upper 3 x 3 of a row-major Matrix4. When the trace is near -1
 * it hands over to the diagonal solve.
 */
#include "Fulcra/Math/Quaternion.h"

#include <cmath>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Scalar.h"

namespace {

// The smallest trace + 1 that FromMatrix will divide by, and the shortest length that Normalize
// rescales.
const float kShortestLength = 0.0001f;

// When the trace is too small for w to divide by, the largest diagonal element picks the
// component to take the square root of; the others follow from the off-diagonal pairs.
Quaternion FromMatrixByDiagonal(const float* m) {
  // Example: a half turn about x has the diagonal (1, -1, -1) and trace + 1 = 0, so this branch
  // gives x = sqrt(4) / 2 = 1 and w = 0.
  if (m[0] > m[5] && m[0] > m[10]) {
    const float x = Sqrt(1 + m[0] - m[5] - m[10]) / 2;
    const float s = 0.25f / x;
    return {x, s * (m[1] + m[4]), s * (m[2] + m[8]), s * (m[6] - m[9])};
  }
  if (m[5] > m[10]) {
    const float y = Sqrt(1 + m[5] - m[0] - m[10]) / 2;
    const float s = 0.25f / y;
    return {s * (m[1] + m[4]), y, s * (m[6] + m[9]), s * (m[8] - m[2])};
  }
  const float z = Sqrt(1 + m[10] - m[0] - m[5]) / 2;
  const float s = 0.25f / z;
  return {s * (m[2] + m[8]), s * (m[6] + m[9]), z, s * (m[1] - m[4])};
}

}  // namespace

Quaternion Quaternion::FromAxisAngle(const Vector3& axis, float angle) {
  Vector3 unit = axis;
  unit.Normalize();
  const float sine = Sin(angle / 2);
  return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(angle / 2)};
}

Quaternion Quaternion::FromMatrix(const Matrix4& matrix) {
  const float* m = matrix.m;
  const float tracePlusOne = m[0] + m[5] + m[10] + 1;
  if (tracePlusOne <= kShortestLength) return FromMatrixByDiagonal(m);
  // Example: the identity has trace + 1 = 4, so w = 1, s = 0.125, and x, y and z are 0.
  const float w = Sqrt(tracePlusOne) / 2;
  const float s = 0.25f / w;
  return {s * (m[6] - m[9]), s * (m[8] - m[2]), s * (m[1] - m[4]), w};
}

Quaternion Quaternion::Multiply(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
  };
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Nearly equal or nearly opposite inputs: sin(angle) would be close to 0, so b is returned
  // rather than dividing by it.
  if (std::fabs(d) > 0.99999f) return b;
  const float s = 1 - t;
  // Opposite signs are the same rotation the long way round: turn towards -b instead.
  if (d < 0) {
    d = -d;
    // With t negated, sin(t * angle) changes sign, so wb weights -b instead of b.
    t = -t;
  }
  // Example: d = 0 gives angle pi/2 and sine 1; at t = 0.5 both weights are sin(pi/4), about
  // 0.707.
  const float angle = std::acos(d);
  const float sine = Sin(angle);
  const float wa = Sin(s * angle) / sine;
  const float wb = Sin(t * angle) / sine;
  Quaternion result{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  // Removes the length drift of the weighted sum.
  result.Normalize();
  return result;
}

void Quaternion::Normalize() {
  const float length = Sqrt(x * x + y * y + z * z + w * w);
  // A near-zero quaternion is left as it is rather than divided by almost nothing.
  if (length <= kShortestLength) return;
  x /= length;
  y /= length;
  z /= length;
  w /= length;
}
