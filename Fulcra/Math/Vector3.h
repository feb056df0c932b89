#pragma once

// A 3D vector padded to 16 bytes; w is 0 in every result.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  void Set(float newX, float newY, float newZ);
  float Length() const;
  // Makes the length 1, unless the vector is too short (0.0001 or less) to have a direction.
  void Normalize();

  static Vector3 Add(const Vector3& a, const Vector3& b);
  static float Dot(const Vector3& a, const Vector3& b);
  static Vector3 Cross(const Vector3& a, const Vector3& b);
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return Vector3::Add(a, b); }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0}; }
inline Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s, 0}; }
