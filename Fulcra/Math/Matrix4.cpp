/*
 * Builds row-major 4 x 4 transforms (scales, translations, plane and axis rotations, quaternion
 * conversion) and applies them to row vectors multiplied on the left. Identity is built once from
 * Scale(1). PlaneRotation copies Identity and overwrites four elements. RotationAxis goes through
 * a quaternion.
 */
#include "Fulcra/Math/Matrix4.h"

#include <cmath>
#include <utility>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Scalar.h"

const Matrix4& Matrix4::Identity() {
  // A function-local static, built on the first call. ScaleTranslate sets the diagonal to 1 and
  // leaves every other element 0.
  static const Matrix4 identity = Scale(1);
  return identity;
}

Matrix4 Matrix4::Scale(float s) { return Scale(s, s, s); }

Matrix4 Matrix4::Scale(float sx, float sy, float sz) { return ScaleTranslate(sx, sy, sz, 0, 0, 0); }

Matrix4 Matrix4::ScaleTranslate(float sx, float sy, float sz, float tx, float ty, float tz) {
  Matrix4 result;
  result.m[0] = sx;
  result.m[5] = sy;
  result.m[10] = sz;
  result.m[12] = tx;
  result.m[13] = ty;
  result.m[14] = tz;
  // Keeps a point's w at 1 through the transform; the translation row adds in through w.
  result.m[15] = 1;
  return result;
}

namespace {

// Turns axis "from" towards axis "to" (row vectors): RotationZ turns x towards y.
Matrix4 PlaneRotation(int from, int to, float angle) {
  // Example: RotationZ(pi/2) sets m[0] = 0, m[1] = 1, m[4] = -1 and m[5] = 0, so the row (1, 0, 0)
  // maps to (0, 1, 0).
  Matrix4 result = Matrix4::Identity();
  result.m[from * 4 + from] = std::cos(angle);
  result.m[from * 4 + to] = Sin(angle);
  result.m[to * 4 + from] = -Sin(angle);
  result.m[to * 4 + to] = std::cos(angle);
  return result;
}

}  // namespace

Matrix4 Matrix4::RotationX(float angle) { return PlaneRotation(1, 2, angle); }

Matrix4 Matrix4::RotationZ(float angle) { return PlaneRotation(0, 1, angle); }

Matrix4 Matrix4::RotationAxis(float x, float y, float z, float angle) {
  return FromQuaternion(Quaternion::FromAxisAngle(Vector3{x, y, z}, angle));
}

Matrix4 Matrix4::FromQuaternion(const Quaternion& q) {
  Matrix4 result;
  // Reads as a rotation only when q has length 1. Elements 3, 7, 11 and 12..14 stay 0, so the
  // result carries no translation.
  result.m[0] = 1 - 2 * (q.y * q.y + q.z * q.z);
  result.m[1] = 2 * (q.x * q.y + q.z * q.w);
  result.m[2] = 2 * (q.x * q.z - q.y * q.w);
  result.m[4] = 2 * (q.x * q.y - q.z * q.w);
  result.m[5] = 1 - 2 * (q.x * q.x + q.z * q.z);
  result.m[6] = 2 * (q.y * q.z + q.x * q.w);
  result.m[8] = 2 * (q.x * q.z + q.y * q.w);
  result.m[9] = 2 * (q.y * q.z - q.x * q.w);
  result.m[10] = 1 - 2 * (q.x * q.x + q.y * q.y);
  result.m[15] = 1;
  return result;
}

void Matrix4::SetRow(int row, const Vector3& v) {
  m[row * 4 + 0] = v.x;
  m[row * 4 + 1] = v.y;
  m[row * 4 + 2] = v.z;
}

// The row's fourth element is not read.
Vector3 Matrix4::GetRow(int row) const { return {m[row * 4 + 0], m[row * 4 + 1], m[row * 4 + 2], 0}; }

void Matrix4::Transpose() {
  for (int row = 0; row < 4; ++row) {
    // Only the pairs above the diagonal are swapped, so each pair is swapped exactly once.
    for (int column = row + 1; column < 4; ++column) std::swap(m[row * 4 + column], m[column * 4 + row]);
  }
}

void MatrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
  // The product is gathered in a local matrix and copied into out at the end, which is how
  // aliasing still gives the right result.
  ASSERT(&out != &a && &out != &b, "Bad MatrixMultiply param");
  Matrix4 product;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      // Element (row, column) is row "row" of a dotted with column "column" of b.
      for (int k = 0; k < 4; ++k) sum += a.m[row * 4 + k] * b.m[k * 4 + column];
      product.m[row * 4 + column] = sum;
    }
  }
  out = product;
}

Vector3 TransformPoint(const Vector3& v, const Matrix4& m) {
  const Vector4 result = TransformVector4({v.x, v.y, v.z, 1}, m);
  return {result.x, result.y, result.z, 0};
}

Vector4 TransformVector4(const Vector4& v, const Matrix4& m) {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4];
  for (int column = 0; column < 4; ++column) {
    // out[column] is v dotted with column "column" of m. The term in[3] * m[12 + column] adds the
    // translation when w is 1.
    out[column] = in[0] * m.m[column] + in[1] * m.m[4 + column] + in[2] * m.m[8 + column] + in[3] * m.m[12 + column];
  }
  return {out[0], out[1], out[2], out[3]};
}
