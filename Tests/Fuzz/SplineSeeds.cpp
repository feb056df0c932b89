// The demo paths and a small file of an open and a closed path.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  SSplineFile small;
  small.name = "Small";
  small.paths = {{false, {{0, 0, 0}, {1, 2, 3}}}, {true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}};
  std::vector<FuzzSeeds::Seed> seeds = {WriteSPL(small)};
  for (const SArchiveFile& file : MakeDemoSplines()) seeds.push_back(file.m_aData);
  return seeds;
}

const FuzzSeeds kSeeds("SplineFuzz", MakeSeeds);

}  // namespace
