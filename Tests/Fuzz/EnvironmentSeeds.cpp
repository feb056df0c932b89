// The demo's kitchens and the fixture kitchen, each for its first levels (the first byte of
// an input is the level).
#include <string>

#include "Tests/Fuzz/EnvironmentFixture.h"
#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

FuzzSeeds::Seed WithLevel(char level, const FuzzSeeds::Seed& file) {
  FuzzSeeds::Seed seed{uint8_t(level)};
  seed.insert(seed.end(), file.begin(), file.end());
  return seed;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  const FuzzSeeds::Seed demo = FuzzSeeds::ReadSourceFile("Content/App/Configs/Environment1.xml");
  const std::string fixture = EnvironmentFixture::kEnvironment;
  const FuzzSeeds::Seed small(fixture.begin(), fixture.end());
  std::vector<FuzzSeeds::Seed> seeds{WithLevel(0, demo), WithLevel(3, demo), WithLevel(0, small), WithLevel(1, small)};
  for (int kitchen = 2; kitchen <= 5; ++kitchen) {
    const std::string file = "Content/App/Configs/Environment" + std::to_string(kitchen) + ".xml";
    seeds.push_back(WithLevel(0, FuzzSeeds::ReadSourceFile(file.c_str())));
  }
  return seeds;
}

const FuzzSeeds kSeeds("EnvironmentFuzz", MakeSeeds);

}  // namespace
