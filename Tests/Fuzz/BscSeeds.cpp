// A small scene of every version, with skipped sections and a grid, and cached forms of it, for
// the scene target (which reads each input both ways).
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/BscWriter.h"

namespace {

SBscFile Scene(uint16_t version) {
  SBscFile file;
  file.version = version;
  file.skippedRecords = {1, 1, 1, 1, 1};
  file.origin = {-4, -4, -4};
  SBscSubMesh ground = {"Default", {}};
  for (int i = 0; i < 6; ++i)
    ground.vertices.push_back({{float(i % 3), float(i / 3), 0}, {0, 0, 1}, 0, 1, {255, 128, 0, 255}});
  SBscSubMesh rock = {"Rock", {ground.vertices.begin(), ground.vertices.begin() + 3}};
  file.parts = {{{ground}}, {{ground, rock}}};
  file.grid.layers = 1;
  file.grid.width = 2;
  file.grid.depth = 2;
  file.grid.values = {0, 1, 2, 3};
  return file;
}

SCachedSceneFile Cached() {
  SCachedSceneFile file;
  SCachedScenePart part;
  part.max = {1, 1, 1};
  part.subMeshes = {{"Default", std::vector<SCachedVertex>(3)}, {"Rock", std::vector<SCachedVertex>(6)}};
  file.parts = {part, part};
  file.grid.layers = 2;
  file.grid.width = 1;
  file.grid.depth = 2;
  file.grid.values = {4, 3, 2, 1};
  file.smallest = 1;
  return file;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint16_t version : {0x100, 0x101, 0x102, 0x103, 0x104, 0x105}) seeds.push_back(WriteBSC(Scene(version)));
  seeds.push_back(WriteCachedScene(Cached()));
  return seeds;
}

const FuzzSeeds kSeeds("BscFuzz", MakeSeeds);

}  // namespace
