#pragma once

#include "Fulcra/Math/Vector3.h"

// Where the segment start + t delta (t in 0..1) crosses the triangle a, b, c from either side:
// false when it misses, runs parallel to it or the triangle has no area. A segment through an
// edge that two triangles share crosses at least one of them.
bool IntersectSegmentTriangle(const Vector3& start, const Vector3& delta, const Vector3& a, const Vector3& b,
                              const Vector3& c, float& t);
