/*
 * Loads a collision tree file into vertex, index and node arrays and answers segment queries
 * against it. The constructor reads the blocks in file order, and CheckIndices then rejects
 * indices, children and triangle ranges outside the arrays, so the query indexes them without
 * further checks. IntersectSegment walks the nodes from the root with an explicit stack and skips
 * each node whose padded box lies beyond the nearest crossing found so far. It tests the node's
 * own triangles and stamps visited nodes with a per-query number from NextVisit, so shared or
 * looping children are searched once.
 */
#include "Fulcra/World/CColTree.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/SegmentTriangle.h"

// Vertices and nodes are read as they are stored, little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

const uint32_t kColTreeMagic = 'B' | 'C' << 8 | 'T' << 16 | ' ' << 24;
const uint16_t kFlagsVersion = 0x101;
const uint16_t kBlocksVersion = 0x102;
// Boxes are widened by this part of their size (and at least by it) so that a crossing found
// on a triangle's edge is never lost to the rounding of the box test.
const float kBoxPad = 1e-5f;

Vector3 PositionOf(const SColVertex& vertex) {
  Vector3 position;
  position.Set(vertex.m_afPosition[0], vertex.m_afPosition[1], vertex.m_afPosition[2]);
  return position;
}

// Whether the segment passes through the (padded) box before the fraction limit.
bool MeetsBox(const Vector3& start, const Vector3& delta, const SColNode& node, float limit) {
  const float origin[3] = {start.x, start.y, start.z};
  const float direction[3] = {delta.x, delta.y, delta.z};
  // The segment's live fraction range; its upper end is the nearest crossing so far, so boxes
  // beyond it are skipped.
  float enter = 0, leave = limit;
  for (int axis = 0; axis < 3; ++axis) {
    // A box reaching 1000 is widened by about 0.01 on each side, one at the origin by 1e-5.
    const float pad = kBoxPad * (1 + std::max(std::fabs(node.m_afMin[axis]), std::fabs(node.m_afMax[axis])));
    const float low = node.m_afMin[axis] - pad, high = node.m_afMax[axis] + pad;
    // Parallel to this slab, the segment is inside it throughout or misses the box.
    if (direction[axis] == 0) {
      if (origin[axis] < low || origin[axis] > high) return false;
      continue;
    }
    // With start x 0, delta x 10 and slab 2..4 (pad aside), the segment is inside it from 0.2 to
    // 0.4.
    float near = (low - origin[axis]) / direction[axis], far = (high - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

CColTree::CColTree(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Collision tree %s not found", path);
  if (in.ReadU32() != kColTreeMagic) FATAL("Not a BCT file: %s", path);
  const uint16_t version = in.ReadU16();
  if (version >= kBlocksVersion) {
    // The first block's count is a single byte, so it holds at most 255 bytes.
    m_aExtraData.resize(in.CheckCount(in.ReadU8(), 1, "extra data byte"));
    in.ReadBytes(m_aExtraData.data(), static_cast<uint32_t>(m_aExtraData.size()));
    m_aSecondBlock.resize(in.ReadCount(1, "data block byte"));
    in.ReadBytes(m_aSecondBlock.data(), static_cast<uint32_t>(m_aSecondBlock.size()));
  }
  m_aVertices.resize(in.ReadCount(sizeof(SColVertex), "vertex"));
  // Raw bytes map straight onto the structs, which the size and endian asserts guard.
  in.ReadBytes(m_aVertices.data(), static_cast<uint32_t>(m_aVertices.size() * sizeof(SColVertex)));
  m_aIndices.resize(in.ReadCount(4, "index"));
  for (uint32_t& index : m_aIndices) index = in.ReadU32();
  m_aNodes.resize(in.ReadCount(sizeof(SColNode), "node"));
  in.ReadBytes(m_aNodes.data(), static_cast<uint32_t>(m_aNodes.size() * sizeof(SColNode)));
  // Older files have no flags, so every node reads as 0.
  m_aNodeFlags.assign(m_aNodes.size(), 0);
  if (version >= kFlagsVersion) in.ReadBytes(m_aNodeFlags.data(), static_cast<uint32_t>(m_aNodeFlags.size()));
  m_aMarks.assign(m_aNodes.size(), 0);
  CheckIndices(path);
}

void CColTree::CheckIndices(const char* path) const {
  for (size_t i = 0; i < m_aIndices.size(); ++i) {
    if (m_aIndices[i] >= m_aVertices.size()) {
      FATAL("%s: index %zu names vertex %u of %zu", path, i, m_aIndices[i], m_aVertices.size());
    }
  }
  for (size_t i = 0; i < m_aNodes.size(); ++i) {
    const SColNode& node = m_aNodes[i];
    for (uint32_t child : node.m_anChildren) {
      if (child != kNoChild && child >= m_aNodes.size()) {
        FATAL("%s: node %zu has child %u of %zu", path, i, child, m_aNodes.size());
      }
    }
    // Summed in 64 bits so that a huge first index plus count cannot wrap around and pass the
    // bound.
    const uint64_t end = uint64_t{node.m_nFirstIndex} + node.m_nIndexCount;
    if (node.m_nFirstIndex % 3 != 0 || node.m_nIndexCount % 3 != 0 || end > m_aIndices.size()) {
      FATAL("%s: node %zu has indices %u..%llu, not whole triangles of the %zu", path, i, node.m_nFirstIndex,
            static_cast<unsigned long long>(end), m_aIndices.size());
    }
  }
}

void CColTree::GetTriangle(uint32_t triangle, Vector3& a, Vector3& b, Vector3& c) const {
  const uint32_t* corners = &m_aIndices[triangle * 3];
  a = PositionOf(m_aVertices[corners[0]]);
  b = PositionOf(m_aVertices[corners[1]]);
  c = PositionOf(m_aVertices[corners[2]]);
}

uint32_t CColTree::NextVisit() {
  // After 2^32 queries the stamp wraps; clearing the marks keeps an old stamp from matching a new
  // one.
  if (++m_nVisit == 0) {
    std::fill(m_aMarks.begin(), m_aMarks.end(), 0);
    m_nVisit = 1;
  }
  return m_nVisit;
}

bool CColTree::IntersectSegment(const Vector3& start, const Vector3& end, SColHit& hit) {
  if (m_aNodes.empty()) return false;
  const Vector3 delta = end - start;
  const uint32_t visit = NextVisit();
  // Starting at 1 keeps only crossings within the segment.
  float nearest = 1;
  uint32_t nearestTriangle = kNoChild;
  m_aStack.assign(1, 0);
  while (!m_aStack.empty()) {
    const uint32_t index = m_aStack.back();
    m_aStack.pop_back();
    // Marked before the box test: the limit only shrinks within a query, so a box missed once
    // stays missed.
    if (m_aMarks[index] == visit) continue;
    m_aMarks[index] = visit;
    const SColNode& node = m_aNodes[index];
    if (!MeetsBox(start, delta, node, nearest)) continue;
    for (uint32_t triangle = node.m_nFirstIndex / 3; triangle < (node.m_nFirstIndex + node.m_nIndexCount) / 3;
         ++triangle) {
      Vector3 a, b, c;
      GetTriangle(triangle, a, b, c);
      float t;
      if (!IntersectSegmentTriangle(start, delta, a, b, c, t)) continue;
      // Ties go to the lower triangle, so the result does not depend on the walk's order.
      if (t < nearest || (t == nearest && triangle < nearestTriangle)) {
        nearest = t;
        nearestTriangle = triangle;
      }
    }
    // The first child is searched first.
    for (int child = 1; child >= 0; --child) {
      if (node.m_anChildren[child] != kNoChild) m_aStack.push_back(node.m_anChildren[child]);
    }
  }
  // kNoChild doubles as the value for no triangle.
  if (nearestTriangle == kNoChild) return false;
  Vector3 a, b, c;
  GetTriangle(nearestTriangle, a, b, c);
  hit.m_fFraction = nearest;
  hit.m_nTriangle = nearestTriangle;
  hit.m_Point.Set(start.x + delta.x * nearest, start.y + delta.y * nearest, start.z + delta.z * nearest);
  // The cross product follows the winding a, b, c.
  hit.m_Normal = Vector3::Cross(b - a, c - a);
  hit.m_Normal.Normalize();
  return true;
}
