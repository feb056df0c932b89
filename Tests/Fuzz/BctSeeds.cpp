// Small terrains of every version, one with data blocks.
#include <cmath>

#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/BctWriter.h"

namespace {

// A 4 × 4 grid of points one unit apart, with heights of sin(x + y), written in the given version.
SBctFile Terrain(uint16_t version) {
  SBctFile file;
  file.version = version;
  file.extraData = {7};
  file.secondBlock = {1, 2, 3};
  for (int y = 0; y <= 3; ++y) {
    for (int x = 0; x <= 3; ++x) file.positions.push_back({float(x), float(y), std::sin(float(x + y))});
  }
  for (uint32_t y = 0; y < 3; ++y) {
    for (uint32_t x = 0; x < 3; ++x) {
      // Points are numbered row by row, four to a row. So +1 is the point to the right, +4 the one
      // below, and +5 the one diagonally across, and each square splits into two triangles.
      file.triangles.push_back({y * 4 + x, y * 4 + x + 1, y * 4 + x + 5});
      file.triangles.push_back({y * 4 + x, y * 4 + x + 5, y * 4 + x + 4});
    }
  }
  file.leafSize = 2;
  return file;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  // One seed per version.
  for (uint16_t version : {0x100, 0x101, 0x102}) seeds.push_back(WriteBCT(Terrain(version)));
  return seeds;
}

const FuzzSeeds kSeeds("BctFuzz", MakeSeeds);

}  // namespace
