#pragma once

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  // Component-wise minimum and maximum.
  static Vector4 Min(const Vector4& a, const Vector4& b);
  static Vector4 Max(const Vector4& a, const Vector4& b);
  // a + s b, component-wise.
  static Vector4 AddScaled(const Vector4& a, const Vector4& b, float s);
  // a + t (b - a), component-wise.
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
};
