// A small graph in both storage modes, header-only, and with its data after a gap.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/AgrWriter.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  SAgrFile file;
  file.blockA = {1, 2};
  file.nodes = {{{0, 0, 0}, 0, 1}, {{1, 0, 0}, 1, 1}, {{1, 1, 0}, 0, 2}, {{2, 1, 1}, 0, 1}};
  file.edges = {{0, 1, 0, 0, 1}, {0, 2, 0, 0, 2}, {1, 3, 0, 0, 1}, {2, 3, 1, 1, 1}, {3, 0, 0, 0, 5}};
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint32_t mode : {0u, 1u, 2u}) {
    file.mode = mode;
    seeds.push_back(WriteAGR(file));
  }
  file.dataOffset = 48;
  seeds.push_back(WriteAGR(file));
  return seeds;
}

const FuzzSeeds kSeeds("AgrFuzz", MakeSeeds);

}  // namespace
