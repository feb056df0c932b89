#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A collision tree file (".bct", versions 1.00 to 1.02) built from triangles: boxes split at
// the middle triangle along their longest side until a box holds at most leafSize triangles;
// the triangles are stored leaf by leaf, so their numbers follow the tree. The layout of the
// records is the reader's (Fulcra/World/CColTree.h).
struct SBctFile {
  uint16_t version = 0x102;
  std::vector<uint8_t> extraData;    // from 1.02, at most 255 bytes
  std::vector<uint8_t> secondBlock;  // from 1.02
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 3>> normals;  // per vertex; (0, 0, 1) for those without
  std::vector<std::array<uint32_t, 3>> triangles;
  uint32_t leafSize = 4;
};

std::vector<uint8_t> WriteBCT(const SBctFile& file);
