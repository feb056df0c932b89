#pragma once

#include "Fulcra/Math/Vector3.h"

struct Matrix4;

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  // The axis is normalised first.
  static Quaternion FromAxisAngle(const Vector3& axis, float angle);
  // The rotation of a matrix (rows 0..2 the axes, as Matrix4 keeps them).
  static Quaternion FromMatrix(const Matrix4& matrix);
  // The Hamilton product a b.
  static Quaternion Multiply(const Quaternion& a, const Quaternion& b);
  // The rotation a fraction t of the way from a to b along the shorter arc; b itself when
  // the two are too close to tell apart.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

  // Makes the length 1, unless it is 0.0001 or less.
  void Normalize();
};
