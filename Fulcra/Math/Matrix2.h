#pragma once

#include <cmath>

// A 2 x 2 matrix stored row by row, for rotations in the plane.
struct Matrix2 {
  float m[4] = {};

  static Matrix2 Rotation(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{c, s, -s, c}};
  }
};
