// The demo models (the opening sign's and the comics' among them), a small skinned model of every version and
// cached forms of one and of twelve bones, for the model target (which reads each input both ways).
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"
#include "Tools/ContentBuilder/Writers/DemoModels.h"

namespace {

SBmoFile Skinned(uint16_t version) {
  SBmoFile file;
  file.version = version;
  file.name = "Seed";
  file.nodes = {{"Root", {0, 0, 0}, {{0, 0, 0, 1}}, -1}, {"Arm", {1, 0, 0}, {}, 0}, {"Leg", {0, -1, 0}, {}, 0}};
  SBmoChunk chunk;
  chunk.material = "Skin";
  chunk.bones = {1, 0};
  for (int i = 0; i < 3; ++i) chunk.vertices.push_back({{float(i), 0, 0}, {0, 0, 1}, 0, 0, {128, 127, 0, 0}});
  SBmoChunk joining = chunk;
  joining.bones = {2};
  SBmoChunk strip = chunk;
  strip.primitiveType = 0;
  file.chunks = {chunk, joining, strip};
  return file;
}

SCachedModelFile Cached(uint32_t boneCount) {
  SCachedModelFile file;
  file.boxMax = {1, 1, 1};
  file.nodes = {{"Root", {0, 0, 0}, {{0, 0, 0, 1}}, -1}, {"Arm", {1, 0, 0}, {}, 0}};
  SCachedMesh mesh;
  for (uint32_t bone = 0; bone < boneCount; ++bone) mesh.bones.push_back(bone % 2);
  mesh.material = "Decal";
  mesh.vertices.resize(3);
  file.meshes = {mesh, mesh};
  return file;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint16_t version : {0x200, 0x201, 0x202, 0x203, 0x204}) seeds.push_back(WriteBMO(Skinned(version)));
  for (auto make : {MakeDemoModels, MakeDemoHud, MakeDemoComics}) {
    for (const SArchiveFile& file : make()) {
      if (file.m_szPath.ends_with(".bmo")) seeds.push_back(file.m_aData);
    }
  }
  seeds.push_back(WriteCachedModel(Cached(1)));
  seeds.push_back(WriteCachedModel(Cached(12)));
  return seeds;
}

const FuzzSeeds kSeeds("BmoFuzz", MakeSeeds);

}  // namespace
