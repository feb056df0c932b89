// The demo content's effect files and the engine tests' effect fixtures, for the effect file
// target.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

std::vector<FuzzSeeds::Seed> EffectFiles() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (const char* folder : {"/Content/Effects", "/Tests/Fulcra/World/Effects"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PANNATO_SOURCE_DIR) + folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
  }
  return seeds;
}

const FuzzSeeds kEffectXml("EffectXmlFuzz", EffectFiles);

}  // namespace
