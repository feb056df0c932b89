#pragma once

// The contents of an ".agr" path-graph file, as both graph kinds build themselves from it.
// Little-endian 32-bit fields: the magic "A* graph", an unused word, the data offset, the
// storage mode, the node count N, the edge count E and an unused word; the data starts at the
// offset. Mode 1: block A, block B (each a byte count and the bytes), then per node x, y, z,
// flags, weight and its outgoing edges (a count, then per edge the target, parameters A and B
// and the cost), the edges numbered in the order they come. Mode 2: block A, the nodes (x, y,
// z, flags, weight), block B, then the E edges (source, target, A, B, cost). Any other mode
// reads nothing more: N nodes at the origin and E unconnected edges.

#include <cstdint>
#include <vector>

#include "Fulcra/Math/Vector4.h"

namespace AStar {

struct SGraphFileNode {
  Vector4 m_Position;
  uint32_t m_nFlags = 0;
  float m_fWeight = 1.0f;
};

struct SGraphFileEdge {
  static const uint32_t kNone = ~0u;

  uint32_t m_nSource = kNone;  // node indices; none for an edge no record filled
  uint32_t m_nTarget = kNone;
  float m_fParamA = 0;
  float m_fParamB = 0;
  float m_fCost = 1.0f;
};

struct SGraphFile {
  // Modes that read no records still make their nodes and edges: no more than this many.
  static const uint32_t kMaxUnreadCount = 1u << 16;

  std::vector<uint8_t> m_aBlockA;
  std::vector<uint8_t> m_aBlockB;
  std::vector<SGraphFileNode> m_aNodes;
  std::vector<SGraphFileEdge> m_aEdges;
};

// False when there is no such file or its magic is wrong. Counts the file can't back, edges
// of nodes that aren't in it and mode-1 edge records beyond E are fatal, naming the file.
bool ReadGraphFile(const char* path, SGraphFile& file);

}  // namespace AStar
