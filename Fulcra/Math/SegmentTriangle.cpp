#include "Fulcra/Math/SegmentTriangle.h"

namespace {

// How far outside the triangle, in barycentric units, a crossing is looked at again with the
// exact edge test: well past the rounding of the solve, far below any real miss.
const float kEdgeSlack = 1e-5f;

struct SDoubleVector {
  double x, y, z;
};

SDoubleVector Minus(const Vector3& a, const Vector3& b) {
  return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
}

// The side of the segment's line on which the edge p -> q passes, as a signed volume. Swapping
// p and q negates it exactly, so two triangles sharing the edge see one value with opposite
// signs (or the same, when their windings differ) and never both miss it.
double EdgeSide(const Vector3& start, const Vector3& delta, const Vector3& p, const Vector3& q) {
  const SDoubleVector a = Minus(p, start), b = Minus(q, start);
  const double x = a.y * b.z - a.z * b.y;
  const double y = a.z * b.x - a.x * b.z;
  const double z = a.x * b.y - a.y * b.x;
  return double(delta.x) * x + double(delta.y) * y + double(delta.z) * z;
}

// A line exactly on an edge takes a side by the edge's direction, which flips with the edge
// like the side itself: of two triangles across the edge, one has it.
double TieBroken(double side, const Vector3& p, const Vector3& q) {
  if (side != 0) return side;
  if (p.x != q.x) return p.x < q.x ? 1 : -1;
  if (p.y != q.y) return p.y < q.y ? 1 : -1;
  return p.z < q.z ? 1 : -1;
}

// Whether the segment's line passes inside the triangle by the signs of its three edges.
bool LineCrossesExactly(const Vector3& start, const Vector3& delta, const Vector3& a, const Vector3& b,
                        const Vector3& c) {
  const double ab = TieBroken(EdgeSide(start, delta, a, b), a, b);
  const double bc = TieBroken(EdgeSide(start, delta, b, c), b, c);
  const double ca = TieBroken(EdgeSide(start, delta, c, a), c, a);
  return (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
}

bool Within(float value, float low, float high) { return value >= low && value <= high; }

}  // namespace

// Solves start + t delta = a + u (b - a) + v (c - a) by Cramer's rule. Written so that values
// that are not numbers miss. A crossing that rounding puts just outside the triangle is an edge
// crossing: the exact edge test decides it, so that a mesh has no cracks along its edges.
bool IntersectSegmentTriangle(const Vector3& start, const Vector3& delta, const Vector3& a, const Vector3& b,
                              const Vector3& c, float& t) {
  const Vector3 edge1 = b - a, edge2 = c - a;
  const Vector3 p = Vector3::Cross(delta, edge2);
  const float determinant = Vector3::Dot(edge1, p);
  if (determinant == 0) return false;
  const float inverse = 1 / determinant;
  const Vector3 offset = start - a;
  const float u = Vector3::Dot(offset, p) * inverse;
  const Vector3 q = Vector3::Cross(offset, edge1);
  const float v = Vector3::Dot(delta, q) * inverse;
  const float along = Vector3::Dot(edge2, q) * inverse;
  if (!Within(along, 0, 1)) return false;
  const bool inside = Within(u, 0, 1) && v >= 0 && u + v <= 1;
  if (!inside) {
    const bool nearEdge = Within(u, -kEdgeSlack, 1 + kEdgeSlack) && v >= -kEdgeSlack && u + v <= 1 + kEdgeSlack;
    if (!nearEdge || !LineCrossesExactly(start, delta, a, b, c)) return false;
  }
  t = along;
  return true;
}
