// A mesh of still and keyed vertices and texture coordinates in both versions.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/DynaMeshWriter.h"

namespace {

// Vertices carry zero, three and two keys, and texture coordinates carry two and zero, so empty
// and uneven key lists are seeded; both parts are the same.
std::vector<FuzzSeeds::Seed> MakeSeeds() {
  SDynaMeshFile file;
  file.name = "Seed";
  file.extraWord = 5;
  SDynaMeshPart part;
  part.skippedWords = {1};
  part.vertices = {
      {{0, 0, 0}, {}, 0}, {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, 0}, {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}}, 0}};
  part.texCoords = {{{0, 0}, {{0, 0}, {1, 0}}, 0}, {{1, 1}, {}, 0}};
  part.triangles = {{0, 1, 2}, {2, 1, 0}};
  part.indexTriples = {{0, 1, 0}};
  file.parts = {part, part};
  std::vector<FuzzSeeds::Seed> seeds = {WriteDynaMesh(file)};
  // The first seed keeps the writer's default version; the second is the same mesh written as
  // version 0x67.
  file.version = 0x67;
  seeds.push_back(WriteDynaMesh(file));
  return seeds;
}

const FuzzSeeds kSeeds("DynaMeshFuzz", MakeSeeds);

}  // namespace
