// The demo achievements, a file of more than 19 and one with missing and odd attributes.
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

FuzzSeeds::Seed Text(const std::string& text) { return FuzzSeeds::Seed(text.begin(), text.end()); }

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::string many = "<Achievements>";
  for (int i = 0; i < 21; ++i) many += "<Achievement Param1=\"" + std::to_string(i) + "\" Reward=\"5\"/>";
  many += "</Achievements>";
  return {FuzzSeeds::ReadSourceFile("Content/App/Configs/Achievements.xml"), Text(many),
          Text("<A><Achievement/><Achievement Param1=\"x\" Param2=\"-1e40\" Reward=\"nan\"/><B/></A>")};
}

const FuzzSeeds kSeeds("AchievementsFuzz", MakeSeeds);

}  // namespace
