/*
 * Writes models in two layouts. WriteBMO emits the ".bmo" layout, where the version decides count
 * widths and optional fields. WriteCachedModel emits a flat cache layout with bounds, nodes with
 * parent indices, and meshes with fixed bone slots. In ".bmo", nodes carry child counts from
 * ChildCounts instead of parents, and all chunk headers come before any vertex data.
 */
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

#include <algorithm>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

// Below 0x201 counts are 16 bits, for 0x201 and 0x202 one byte, and from 0x203 32 bits. This width
// applies to node counts, child counts and bone indices; for example, at 0x201 the value 300 is
// written as 44.
void AppendCount(std::vector<uint8_t>& out, uint16_t version, uint32_t value) {
  if (version < 0x201) {
    AppendU16(out, value);
  } else if (version < 0x203) {
    out.push_back(static_cast<uint8_t>(value));
  } else {
    AppendU32(out, value);
  }
}

// The children of every node, and last those of the top level (parent -1), in one pass.
std::vector<uint32_t> ChildCounts(const std::vector<SBmoNode>& nodes) {
  // The extra last slot counts the top level. A parent below -1 or out of range is counted
  // nowhere.
  std::vector<uint32_t> counts(nodes.size() + 1);
  for (const SBmoNode& node : nodes) {
    if (node.parent == -1) ++counts.back();
    if (node.parent >= 0 && size_t(node.parent) < nodes.size()) ++counts[size_t(node.parent)];
  }
  return counts;
}

void AppendNodes(std::vector<uint8_t>& out, const SBmoFile& file) {
  const std::vector<uint32_t> children = ChildCounts(file.nodes);
  AppendCount(out, file.version, static_cast<uint32_t>(file.nodes.size()));
  AppendCount(out, file.version, children.back());
  for (size_t index = 0; index < file.nodes.size(); ++index) {
    const SBmoNode& node = file.nodes[index];
    AppendText(out, node.name);
    AppendFloats(out, node.pivot);
    if (file.version >= 0x202) {
      // The sphere count is one byte, from 0x202 only.
      out.push_back(static_cast<uint8_t>(node.spheres.size()));
      for (const auto& sphere : node.spheres) AppendFloats(out, sphere);
    }
    AppendCount(out, file.version, children[index]);
  }
}

void AppendVertex(std::vector<uint8_t>& out, uint16_t version, const SBmoVertex& vertex) {
  AppendFloats(out, vertex.position);
  AppendFloats(out, vertex.normal);
  AppendF32(out, vertex.u);
  AppendF32(out, vertex.v);
  AppendBytes(out, vertex.weights.data(), 4);
  // Below 0x201 a zero word follows the weights; from 0x204 four color bytes follow.
  if (version < 0x201) AppendU32(out, 0);
  if (version >= 0x204) AppendBytes(out, vertex.color.data(), 4);
}

void AppendChunks(std::vector<uint8_t>& out, const SBmoFile& file) {
  AppendU16(out, static_cast<uint32_t>(file.chunks.size()));
  for (const SBmoChunk& chunk : file.chunks) {
    AppendText(out, chunk.material);
    out.push_back(static_cast<uint8_t>(chunk.bones.size()));
    for (uint32_t bone : chunk.bones) AppendCount(out, file.version, bone);
    out.push_back(chunk.primitiveType);
    const uint32_t count = static_cast<uint32_t>(chunk.vertices.size());
    // The vertex count is 32 bits before 0x201 and 16 bits after.
    file.version < 0x201 ? AppendU32(out, count) : AppendU16(out, count);
  }
  for (const SBmoChunk& chunk : file.chunks) {
    for (const SBmoVertex& vertex : chunk.vertices) AppendVertex(out, file.version, vertex);
  }
}

}  // namespace

std::vector<uint8_t> WriteBMO(const SBmoFile& file) {
  std::vector<uint8_t> out;
  AppendTag(out, "BMO ");
  AppendU16(out, file.version);
  AppendText(out, file.name);
  AppendNodes(out, file);
  AppendChunks(out, file);
  return out;
}

std::vector<uint8_t> WriteCachedModel(const SCachedModelFile& file) {
  std::vector<uint8_t> out;
  AppendFloats(out, file.boxMax);
  AppendFloats(out, file.boxMin);
  AppendU32(out, static_cast<uint32_t>(file.nodes.size()));
  for (const SBmoNode& node : file.nodes) {
    AppendCacheString(out, node.name);
    AppendFloats(out, node.pivot);
    // A top-level parent of -1 is written as 0xFFFFFFFF.
    AppendU32(out, static_cast<uint32_t>(node.parent));
    AppendU32(out, static_cast<uint32_t>(node.spheres.size()));
    for (const auto& sphere : node.spheres) AppendFloats(out, sphere);
  }
  AppendU32(out, static_cast<uint32_t>(file.meshes.size()));
  for (const SCachedMesh& mesh : file.meshes) {
    AppendU32(out, static_cast<uint32_t>(mesh.bones.size()));
    // At least eight bone slots are written, with unused ones set to 0. More bones are all
    // written, and the count before them says how many are real.
    for (size_t slot = 0; slot < std::max<size_t>(mesh.bones.size(), 8); ++slot) {
      AppendU32(out, slot < mesh.bones.size() ? mesh.bones[slot] : 0);
    }
    AppendCachedGeometry(out, mesh.material, mesh.vertices);
  }
  return out;
}
