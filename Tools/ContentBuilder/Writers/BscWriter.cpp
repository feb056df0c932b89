/*
 * Writes scenes in two layouts. WriteBSC writes the versioned .bsc layout in this order: the
 * header and filler sections, a table of parts with each sub-mesh's material and vertex count, the
 * quantisation origin and step, every vertex in the same part and sub-mesh order, and then the
 * grid. The version decides each field's width and whether it is present at all. WriteCachedScene
 * writes the asset-cache layout instead and hands each sub-mesh's geometry to
 * AppendCachedGeometry.
 */
#include "Tools/ContentBuilder/Writers/BscWriter.h"

#include <algorithm>
#include <cmath>

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

const uint16_t kGridVersion = 0x101;
const uint16_t kQuantisedVersion = 0x102;
const uint16_t kFlagsVersion = 0x104;
const uint16_t kWideCountVersion = 0x105;

// Section by section: a 16-bit value, then that many 4-byte values (the last section a name
// first).
const int kSkippedWords[5] = {3, 4, 1, 5, 7};

void AppendFill(std::vector<uint8_t>& out, size_t count) {
  // A fixed byte pattern, so the output is the same on every run; the value wraps at 256.
  for (size_t i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(i * 37 + 11));
}

void AppendSkippedSections(std::vector<uint8_t>& out, const SBscFile& file) {
  // Ten filler bytes, written as 2 + 4 + 4, come before the five sections.
  AppendFill(out, 2 + 4 + 4);
  for (int section = 0; section < 5; ++section) {
    AppendU16(out, file.skippedRecords[section]);
    for (uint16_t record = 0; record < file.skippedRecords[section]; ++record) {
      // Records in section 4 start with a name, records in sections 0 to 2 start with two filler
      // bytes, and records in section 3 start with neither; each record then has its kSkippedWords
      // words.
      if (section == 4) {
        AppendText(out, "Skipped" + std::to_string(record));
      } else if (section != 3) {
        AppendFill(out, 2);
      }
      AppendFill(out, 4 * kSkippedWords[section]);
    }
  }
}

void AppendPosition(std::vector<uint8_t>& out, const SBscFile& file, const std::array<float, 3>& position) {
  for (int axis = 0; axis < 3; ++axis) {
    if (file.version < kQuantisedVersion) {
      AppendF32(out, position[axis]);
      continue;
    }
    // Each axis becomes a count of steps from the origin, rounded and clamped into 0..65535. With
    // origin 0 and step 1/256, a position of 1.5 becomes 384, and anything below the origin
    // becomes 0.
    const float steps = std::round((position[axis] - file.origin[axis]) / file.step[axis]);
    AppendU16(out, static_cast<uint32_t>(std::clamp(steps, 0.0f, 65535.0f)));
  }
}

void AppendVertex(std::vector<uint8_t>& out, const SBscFile& file, const SBscVertex& vertex) {
  AppendPosition(out, file, vertex.position);
  if (BscHasNormals(file.version, file.flags)) {
    AppendFloats(out, vertex.normal);
  }
  AppendF32(out, vertex.u);
  AppendF32(out, vertex.v);
  AppendBytes(out, vertex.color.data(), 4);
}

void AppendGrid(std::vector<uint8_t>& out, const SBscGrid& grid) {
  out.push_back(grid.layers);
  AppendU16(out, grid.width);
  AppendU16(out, grid.depth);
  AppendFloats(out, grid.extent);
  for (float value : grid.values) AppendF32(out, value);
}

}  // namespace

bool BscHasNormals(uint16_t version, uint32_t flags) {
  // Versions from 1.04 read flag bit 0; earlier versions have normals only up to 1.02, so 1.03
  // never has them.
  return version >= kFlagsVersion ? (flags & 1) != 0 : version < 0x103;
}

std::vector<uint8_t> WriteBSC(const SBscFile& file) {
  std::vector<uint8_t> out;
  AppendTag(out, "BSC ");
  AppendU16(out, file.version);
  if (file.version >= kFlagsVersion) AppendU32(out, file.flags);
  AppendSkippedSections(out, file);
  AppendU16(out, static_cast<uint32_t>(file.parts.size()));
  for (const SBscPart& part : file.parts) {
    AppendFill(out, 4);
    AppendU16(out, static_cast<uint32_t>(part.subMeshes.size()));
    for (const SBscSubMesh& subMesh : part.subMeshes) {
      AppendText(out, subMesh.material);
      const uint32_t count = static_cast<uint32_t>(subMesh.vertices.size());
      // These counts must match the vertices written below, which follow the same part and
      // sub-mesh order.
      file.version >= kWideCountVersion ? AppendU32(out, count) : AppendU16(out, count);
    }
  }
  if (file.version >= kQuantisedVersion) {
    AppendFloats(out, file.origin);
    AppendFloats(out, file.step);
  }
  for (const SBscPart& part : file.parts) {
    for (const SBscSubMesh& subMesh : part.subMeshes) {
      for (const SBscVertex& vertex : subMesh.vertices) AppendVertex(out, file, vertex);
    }
  }
  if (file.version >= kGridVersion) AppendGrid(out, file.grid);
  return out;
}

std::vector<uint8_t> WriteCachedScene(const SCachedSceneFile& file) {
  std::vector<uint8_t> out;
  AppendFloats(out, file.scale);
  AppendFloats(out, file.origin);
  AppendU32(out, static_cast<uint32_t>(file.parts.size()));
  for (const SCachedScenePart& part : file.parts) {
    // Each axis writes its minimum and maximum together, rather than all the minima first.
    for (int axis = 0; axis < 3; ++axis) {
      AppendF32(out, part.min[axis]);
      AppendF32(out, part.max[axis]);
    }
    AppendU32(out, static_cast<uint32_t>(part.subMeshes.size()));
    for (const auto& [material, vertices] : part.subMeshes) AppendCachedGeometry(out, material, vertices);
  }
  // Three zero bytes pad the layer count, so the block is 1 + 3 + 2 + 2 + 16 + 4 = 28 bytes before
  // the values.
  out.push_back(file.grid.layers);
  out.insert(out.end(), 3, 0);
  AppendU16(out, file.grid.width);
  AppendU16(out, file.grid.depth);
  AppendFloats(out, file.grid.extent);
  AppendF32(out, file.smallest);
  for (float value : file.grid.values) AppendF32(out, value);
  return out;
}
