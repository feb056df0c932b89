#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Tools/ContentBuilder/Writers/CachedGeometryWriter.h"

// A scene file (".bsc", versions 1.00 to 1.05): a header with sections the engine skips, parts
// of sub-meshes (a material and its triangle list each), the placement of the quantised
// positions, the vertices, and from 1.01 a height grid. Positions are floats below 1.02; from
// 1.02 each is stored as three 16-bit steps from the origin, q = round((p - origin) / step),
// so a position reads back as origin + q step. Vertices carry normals below 1.03, and from 1.04
// when flag bit 0 is set; 1.03 has no flags and no normals. Counts of vertices are 16-bit
// below 1.05, 32-bit from it.
struct SBscVertex {
  std::array<float, 3> position = {};
  std::array<float, 3> normal = {0, 0, 1};
  float u = 0;
  float v = 0;
  std::array<uint8_t, 4> color = {255, 255, 255, 255};  // R, G, B, A
};

struct SBscSubMesh {
  std::string material;
  std::vector<SBscVertex> vertices;
};

struct SBscPart {
  std::vector<SBscSubMesh> subMeshes;
};

// layers x width x depth values, the layer outermost, then x, then z.
struct SBscGrid {
  uint8_t layers = 0;
  uint16_t width = 0;
  uint16_t depth = 0;
  std::array<float, 4> extent = {};
  std::vector<float> values;
};

struct SBscFile {
  uint16_t version = 0x105;
  uint32_t flags = 1;  // from 1.04
  // Records of each skipped section, filled with a pattern the reader never sees.
  std::array<uint16_t, 5> skippedRecords = {};
  std::vector<SBscPart> parts;
  std::array<float, 3> origin = {};  // from 1.02
  std::array<float, 3> step = {1.0f / 256, 1.0f / 256, 1.0f / 256};
  SBscGrid grid;  // from 1.01
};

// True when the version's vertices carry normals.
bool BscHasNormals(uint16_t version, uint32_t flags);

std::vector<uint8_t> WriteBSC(const SBscFile& file);

// The cached form of a scene, for the asset cache: the scene's scale (the quantised step x
// 65536) and origin, the parts with their boxes placed in the world (minimum and maximum x,
// then y, then z) and each material's geometry as the projected-texture class reads it, then
// the grid: a 28-byte block (the layer count, three zero bytes, the width and depth as 16-bit
// values, the grid's four floats, the smallest value) and the values.
struct SCachedScenePart {
  std::array<float, 3> min = {};
  std::array<float, 3> max = {};
  std::vector<std::pair<std::string, std::vector<SCachedVertex>>> subMeshes;  // material, vertices
};

struct SCachedSceneFile {
  std::array<float, 3> scale = {65536, 65536, 65536};
  std::array<float, 3> origin = {};
  std::vector<SCachedScenePart> parts;
  SBscGrid grid;
  float smallest = 0;
};

std::vector<uint8_t> WriteCachedScene(const SCachedSceneFile& file);
