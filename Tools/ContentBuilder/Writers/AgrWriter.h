#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A path-graph file (".agr"): a header of 32-bit fields after the magic "A* graph" (an unused
// word, the data offset, the storage mode, the node and edge counts, an unused word), then the
// data at the offset. Mode 1 lists each node's outgoing edges after it, in the order given
// (the reader numbers edges in the order it meets them, so edges sorted by source keep their
// numbers); mode 2 writes the node table, then the edge table; any other mode writes the
// header only.
struct SAgrNode {
  std::array<float, 3> position = {};
  uint32_t flags = 0;
  float weight = 1.0f;
};

struct SAgrEdge {
  uint32_t source = 0;
  uint32_t target = 0;
  float paramA = 0;
  float paramB = 0;
  float cost = 1.0f;
};

struct SAgrFile {
  static const uint32_t kHeaderSize = 32;

  uint32_t mode = 2;
  uint32_t dataOffset = kHeaderSize;  // zero bytes fill the gap after the header
  std::vector<uint8_t> blockA;
  std::vector<uint8_t> blockB;
  std::vector<SAgrNode> nodes;
  std::vector<SAgrEdge> edges;
};

std::vector<uint8_t> WriteAGR(const SAgrFile& file);
