#pragma once

// The nearest crossing of a segment with a collision tree's triangles, found by testing every
// triangle in turn with the engine's own routine: the reference the tree's query is checked
// and measured against. Equal crossings go to the lowest triangle, as in the query.

#include <cstdint>

#include "Fulcra/Math/SegmentTriangle.h"
#include "Fulcra/World/CColTree.h"

inline bool IntersectEveryTriangle(const CColTree& tree, const Vector3& start, const Vector3& end, float& fraction,
                                   uint32_t& triangle) {
  const Vector3 delta = end - start;
  bool found = false;
  for (uint32_t i = 0; i < tree.GetTriangleCount(); ++i) {
    Vector3 a, b, c;
    tree.GetTriangle(i, a, b, c);
    float t;
    if (IntersectSegmentTriangle(start, delta, a, b, c, t) && (!found || t < fraction)) {
      found = true;
      fraction = t;
      triangle = i;
    }
  }
  return found;
}
