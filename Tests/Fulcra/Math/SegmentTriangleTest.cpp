// The segment test over a random height field: what it answered before it mended its cracks
// is the reference for every segment that does not run through a shared edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Fulcra/Math/SegmentTriangle.h"

namespace {

// The segment test as it was: inclusive barycentric bounds on the rounded solve, which can
// leave a point of an edge shared by two triangles outside both.
bool ReferenceIntersect(const Vector3& start, const Vector3& delta, const Vector3& a, const Vector3& b,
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

struct STriangle {
  Vector3 a, b, c;
};

struct SSharedEdge {
  Vector3 from, to;
  size_t first, second;  // the two triangles
};

// A size x size grid of cells in x and z with random heights and inner corners moved a
// little, each cell cut in two along a diagonal drawn at random; its inner edges each belong
// to two triangles.
class CHeightField {
 public:
  CHeightField(std::mt19937& random, int size) {
    std::uniform_real_distribution<float> height(-1.0f, 1.0f), jitter(-0.3f, 0.3f);
    std::vector<Vector3> points;
    for (int z = 0; z <= size; ++z) {
      for (int x = 0; x <= size; ++x) {
        const bool inner = x > 0 && x < size && z > 0 && z < size;
        points.push_back(
            {float(x) + (inner ? jitter(random) : 0.0f), height(random), float(z) + (inner ? jitter(random) : 0.0f)});
      }
    }
    std::map<std::pair<int, int>, std::vector<size_t>> edges;
    auto add = [&](int a, int b, int c) {
      const size_t triangle = m_aTriangles.size();
      m_aTriangles.push_back({points[size_t(a)], points[size_t(b)], points[size_t(c)]});
      for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
        edges[std::minmax(p, q)].push_back(triangle);
    };
    for (int z = 0; z < size; ++z) {
      for (int x = 0; x < size; ++x) {
        const int p00 = z * (size + 1) + x, p10 = p00 + 1, p01 = p00 + size + 1, p11 = p01 + 1;
        if (random() % 2) {
          add(p00, p10, p11);
          add(p00, p11, p01);
        } else {
          add(p00, p10, p01);
          add(p10, p11, p01);
        }
      }
    }
    for (const auto& [edge, owners] : edges) {
      if (owners.size() == 2)
        m_aShared.push_back({points[size_t(edge.first)], points[size_t(edge.second)], owners[0], owners[1]});
    }
  }

  const std::vector<STriangle>& Triangles() const { return m_aTriangles; }
  const std::vector<SSharedEdge>& SharedEdges() const { return m_aShared; }

 private:
  std::vector<STriangle> m_aTriangles;
  std::vector<SSharedEdge> m_aShared;
};

bool Hits(const STriangle& triangle, const Vector3& start, const Vector3& delta, float& t) {
  return IntersectSegmentTriangle(start, delta, triangle.a, triangle.b, triangle.c, t);
}

}  // namespace

// Every vertical segment through a point of a shared edge crosses at least one of its two
// triangles; the reference misses some of them, which is the crack.
TEST(SegmentTriangle, AVerticalSegmentThroughASharedEdgeCrossesOneOfItsTriangles) {
  std::mt19937 random(52);
  std::uniform_real_distribution<float> along(0.0f, 1.0f);
  int referenceMisses = 0, segments = 0;
  for (int field = 0; field < 40; ++field) {
    const CHeightField mesh(random, 5);
    const std::vector<STriangle>& triangles = mesh.Triangles();
    for (const SSharedEdge& edge : mesh.SharedEdges()) {
      for (int n = 0; n < 40; ++n, ++segments) {
        const float s = along(random);
        const Vector3 point = edge.from + (edge.to - edge.from) * s;
        const Vector3 start{point.x, 5.0f, point.z}, delta{0.0f, -10.0f, 0.0f};
        float t = 0.0f;
        const bool hit = Hits(triangles[edge.first], start, delta, t) || Hits(triangles[edge.second], start, delta, t);
        EXPECT_TRUE(hit) << "field " << field << " edge at " << point.x << ", " << point.z;
        const STriangle &first = triangles[edge.first], &second = triangles[edge.second];
        referenceMisses += !ReferenceIntersect(start, delta, first.a, first.b, first.c, t) &&
                           !ReferenceIntersect(start, delta, second.a, second.b, second.c, t);
      }
    }
  }
  EXPECT_GE(segments, 100000);
  EXPECT_GT(referenceMisses, 0) << "the field shows no crack to mend";
}

// Segments in any direction, and vertical ones, that run through no shared edge get the
// reference's answer from every triangle, with the same crossing.
TEST(SegmentTriangle, EveryOtherSegmentGetsTheAnswerItGotBefore) {
  std::mt19937 random(7);
  const int kSize = 3;
  std::uniform_real_distribution<float> across(-0.5f, float(kSize) + 0.5f), height(-2.0f, 2.0f);
  const CHeightField mesh(random, kSize);
  int hits = 0;
  for (int n = 0; n < 100000; ++n) {
    const Vector3 start{across(random), height(random), across(random)};
    const Vector3 end =
        n % 2 ? Vector3{start.x, height(random), start.z} : Vector3{across(random), height(random), across(random)};
    const Vector3 delta = end - start;
    for (const STriangle& triangle : mesh.Triangles()) {
      float t = -1.0f, expected = -1.0f;
      const bool hit = Hits(triangle, start, delta, t);
      ASSERT_EQ(hit, ReferenceIntersect(start, delta, triangle.a, triangle.b, triangle.c, expected)) << n;
      EXPECT_EQ(t, expected) << n;
      hits += hit;
    }
  }
  EXPECT_GT(hits, 10000);
}
