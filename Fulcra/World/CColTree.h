#pragma once

// A collision tree read from a ".bct" file: vertices, triangles as index triples and a tree of
// boxes over them, with the nearest crossing of a segment as its query. Little-endian: the
// magic "BCT ", a 16-bit version, from 0x102 two data blocks (an 8-bit byte count and the
// bytes, then a 32-bit byte count and the bytes), then the vertex count and the vertices, the
// index count and the indices, the node count and the nodes (32-bit counts), and from 0x101
// a flag byte per node. A vertex is its position and normal (six floats). A node is its box's
// minimum and maximum corners (six floats), its first and second child (32-bit node indices,
// kNoChild for none), the first index and the index count of its own triangles (multiples of
// 3; 0 in an inner node), then 24 zero bytes: 64 bytes. Node 0 is the root; flag bit 0 marks
// a leaf, but the query goes by the children, so trees without flags work alike. Main thread
// only.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector3.h"

struct SColVertex {
  float m_afPosition[3];
  float m_afNormal[3];
};
static_assert(sizeof(SColVertex) == 24);

struct SColNode {
  float m_afMin[3];
  float m_afMax[3];
  uint32_t m_anChildren[2];
  uint32_t m_nFirstIndex;
  uint32_t m_nIndexCount;
  uint8_t m_anUnused[24];
};
static_assert(sizeof(SColNode) == 64);

struct SColHit {
  float m_fFraction;     // along the segment, 0 at its start
  uint32_t m_nTriangle;  // its first index / 3
  Vector3 m_Point;
  Vector3 m_Normal;  // of the triangle's face, unit length, by its winding
};

class CColTree : public CMemWatch {
 public:
  static const uint32_t kNoChild = 0xFFFFFFFF;
  static const uint8_t kLeafFlag = 1;

  // A file that isn't there or isn't a BCT file, counts the file can't back, indices of
  // vertices, nodes or triangles it doesn't hold are fatal, naming the file.
  explicit CColTree(const char* path);

  // The segment's nearest crossing of a triangle of the tree (the lowest triangle of equal
  // crossings); false when it crosses none. Nodes met twice, as children of two nodes or of a
  // loop, are searched once.
  bool IntersectSegment(const Vector3& start, const Vector3& end, SColHit& hit);

  uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_aIndices.size() / 3); }
  void GetTriangle(uint32_t triangle, Vector3& a, Vector3& b, Vector3& c) const;
  const std::vector<SColVertex>& GetVertices() const { return m_aVertices; }
  const std::vector<uint32_t>& GetIndices() const { return m_aIndices; }
  const std::vector<SColNode>& GetNodes() const { return m_aNodes; }
  const std::vector<uint8_t>& GetNodeFlags() const { return m_aNodeFlags; }
  const std::vector<uint8_t>& GetExtraData() const { return m_aExtraData; }
  const std::vector<uint8_t>& GetSecondBlock() const { return m_aSecondBlock; }

 private:
  void CheckIndices(const char* path) const;
  uint32_t NextVisit();

  std::vector<uint8_t> m_aExtraData;
  std::vector<uint8_t> m_aSecondBlock;
  std::vector<SColVertex> m_aVertices;
  std::vector<SColNode> m_aNodes;
  std::vector<uint8_t> m_aNodeFlags;  // 0 below version 0x101
  std::vector<uint32_t> m_aIndices;
  std::vector<uint32_t> m_aMarks;  // per node, the query that last searched it
  uint32_t m_nVisit = 0;
  std::vector<uint32_t> m_aStack;
};
