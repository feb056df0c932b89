#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/CachedGeometryWriter.h"

// A model file (".bmo", versions 2.00 to 2.04): named nodes in depth-first order with their
// pivots (and from 2.02 bounding spheres), then chunks of vertices, each of one material and
// primitive type and skinned to the chunk's bones. Counts and bone indices are 16-bit below
// 2.01, 8-bit in 2.01 and 2.02 and 32-bit from 2.03; vertex counts are 32-bit below 2.01 and
// 16-bit after; vertices carry four unused bytes below 2.01 and a colour from 2.04.
struct SBmoNode {
  std::string name;
  std::array<float, 3> pivot = {};
  std::vector<std::array<float, 4>> spheres;  // centre x, y, z and radius
  int32_t parent = -1;                        // an earlier node, or -1 for a top-level one
};

struct SBmoVertex {
  std::array<float, 3> position = {};
  std::array<float, 3> normal = {0, 0, 1};
  float u = 0;
  float v = 0;
  std::array<uint8_t, 4> weights = {255, 0, 0, 0};
  std::array<uint8_t, 4> color = {255, 255, 255, 255};  // R, G, B, A
};

struct SBmoChunk {
  std::string material;
  std::vector<uint32_t> bones;  // node indices; the vertices address the first four
  uint8_t primitiveType = 2;    // 0 strip, 1 fan, 2 list
  std::vector<SBmoVertex> vertices;
};

struct SBmoFile {
  uint16_t version = 0x204;
  std::string name;
  std::vector<SBmoNode> nodes;  // each node's subtree right after it
  std::vector<SBmoChunk> chunks;
};

// The child and top-level counts come from the nodes' parents.
std::vector<uint8_t> WriteBMO(const SBmoFile& file);

// The cached form of a model, for the asset cache: the box, the nodes with parents as indices,
// and meshes already built by the projected-texture material class. A mesh's bones fill 32
// bytes up to eight, four bytes a bone above.
struct SCachedMesh {
  std::vector<uint32_t> bones;
  std::string material;
  std::vector<SCachedVertex> vertices;  // a triangle list
};

struct SCachedModelFile {
  std::array<float, 3> boxMin = {};
  std::array<float, 3> boxMax = {};
  std::vector<SBmoNode> nodes;
  std::vector<SCachedMesh> meshes;
};

std::vector<uint8_t> WriteCachedModel(const SCachedModelFile& file);
