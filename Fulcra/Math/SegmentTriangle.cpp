#include "Fulcra/Math/SegmentTriangle.h"

// Solves start + t delta = a + u (b - a) + v (c - a) by Cramer's rule. Written so that values
// that are not numbers miss.
bool IntersectSegmentTriangle(const Vector3& start, const Vector3& delta, const Vector3& a, const Vector3& b,
                              const Vector3& c, float& t) {
  const Vector3 edge1 = b - a, edge2 = c - a;
  const Vector3 p = Vector3::Cross(delta, edge2);
  const float determinant = Vector3::Dot(edge1, p);
  if (determinant == 0) return false;
  const float inverse = 1 / determinant;
  const Vector3 offset = start - a;
  const float u = Vector3::Dot(offset, p) * inverse;
  if (!(u >= 0 && u <= 1)) return false;
  const Vector3 q = Vector3::Cross(offset, edge1);
  const float v = Vector3::Dot(delta, q) * inverse;
  if (!(v >= 0 && u + v <= 1)) return false;
  const float along = Vector3::Dot(edge2, q) * inverse;
  if (!(along >= 0 && along <= 1)) return false;
  t = along;
  return true;
}
