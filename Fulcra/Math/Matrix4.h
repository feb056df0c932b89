#pragma once

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Math/Vector4.h"

struct Quaternion;

// 16 floats stored row by row. Vectors are rows multiplied on the left (v' = v M):
// rows 0, 1 and 2 are the x, y and z axes, row 3 (elements 12..14) the translation.
struct Matrix4 {
  float m[16] = {};

  static const Matrix4& Identity();
  static Matrix4 Scale(float s);
  static Matrix4 Scale(float sx, float sy, float sz);
  // Scales by (sx, sy, sz), then translates by (tx, ty, tz).
  static Matrix4 ScaleTranslate(float sx, float sy, float sz, float tx, float ty, float tz);
  static Matrix4 RotationX(float angle);
  static Matrix4 RotationZ(float angle);
  static Matrix4 RotationAxis(float x, float y, float z, float angle);
  static Matrix4 FromQuaternion(const Quaternion& q);

  // Rows 0..3; setting touches only the row's first three elements.
  void SetRow(int row, const Vector3& v);
  Vector3 GetRow(int row) const;
  void Transpose();
};

// out = a b. out may be a or b: that is reported, and the product is still right.
void MatrixMultiply(Matrix4& out, const Matrix4& a, const Matrix4& b);

// (x, y, z, 1) M; the result's w is 0.
Vector3 TransformPoint(const Vector3& v, const Matrix4& m);
Vector4 TransformVector4(const Vector4& v, const Matrix4& m);
