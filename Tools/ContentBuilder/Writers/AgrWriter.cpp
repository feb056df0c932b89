/*
 * Serializes an SAgrFile into the ".agr" byte layout. WriteAGR writes the 32-byte header, pads
 * with zeros up to dataOffset and then hands off to one of two layouts chosen by mode. Both
 * layouts write blockA and blockB as size-prefixed blocks and share the node and edge value
 * encoders.
 */
#include "Tools/ContentBuilder/Writers/AgrWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

void AppendBlock(std::vector<uint8_t>& out, const std::vector<uint8_t>& block) {
  AppendU32(out, static_cast<uint32_t>(block.size()));
  AppendBytes(out, block.data(), block.size());
}

void AppendNode(std::vector<uint8_t>& out, const SAgrNode& node) {
  AppendFloats(out, node.position);
  AppendU32(out, node.flags);
  AppendF32(out, node.weight);
}

void AppendEdgeValues(std::vector<uint8_t>& out, const SAgrEdge& edge) {
  AppendF32(out, edge.paramA);
  AppendF32(out, edge.paramB);
  AppendF32(out, edge.cost);
}

void AppendByLists(std::vector<uint8_t>& out, const SAgrFile& file) {
  AppendBlock(out, file.blockA);
  AppendBlock(out, file.blockB);
  for (uint32_t source = 0; source < file.nodes.size(); ++source) {
    AppendNode(out, file.nodes[source]);
    uint32_t count = 0;
    // Each node scans every edge twice, once to count and once to write. An edge whose source is
    // not a node index is written in neither the count nor any list.
    for (const SAgrEdge& edge : file.edges) count += edge.source == source ? 1 : 0;
    AppendU32(out, count);
    for (const SAgrEdge& edge : file.edges) {
      if (edge.source != source) continue;
      AppendU32(out, edge.target);
      AppendEdgeValues(out, edge);
    }
  }
}

void AppendByTables(std::vector<uint8_t>& out, const SAgrFile& file) {
  AppendBlock(out, file.blockA);
  for (const SAgrNode& node : file.nodes) AppendNode(out, node);
  AppendBlock(out, file.blockB);
  // The table layout writes each edge's source explicitly, so the edges keep the order they are
  // given in.
  for (const SAgrEdge& edge : file.edges) {
    AppendU32(out, edge.source);
    AppendU32(out, edge.target);
    AppendEdgeValues(out, edge);
  }
}

}  // namespace

std::vector<uint8_t> WriteAGR(const SAgrFile& file) {
  std::vector<uint8_t> out;
  // The 8 magic bytes carry no terminator. With six 32-bit fields after them the header is 8 + 24
  // = 32 bytes, matching kHeaderSize.
  AppendBytes(out, "A* graph", 8);
  AppendU32(out, 0);
  AppendU32(out, file.dataOffset);
  AppendU32(out, file.mode);
  AppendU32(out, static_cast<uint32_t>(file.nodes.size()));
  AppendU32(out, static_cast<uint32_t>(file.edges.size()));
  AppendU32(out, 0);
  // A dataOffset of 32 or less leaves the data right after the header. A larger one pads with
  // zeros; for example, an offset of 40 adds 8 zero bytes.
  if (out.size() < file.dataOffset) out.resize(file.dataOffset, 0);
  if (file.mode == 1) AppendByLists(out, file);
  if (file.mode == 2) AppendByTables(out, file);
  return out;
}
