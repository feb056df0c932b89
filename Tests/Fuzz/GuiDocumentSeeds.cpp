// The interface tests' fixture documents, which stand on the fuzz target's layout "GuiTest",
// and every document of the demo content.
#include <filesystem>
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds = {FuzzSeeds::ReadSourceFile("Tests/Gui/Fixtures/GuiTest.xml"),
                                        FuzzSeeds::ReadSourceFile("Tests/Gui/Fixtures/Empty.xml")};
  const std::filesystem::path documents = std::filesystem::path(PANNATO_SOURCE_DIR) / "Content/App/Gui";
  for (const auto& entry : std::filesystem::directory_iterator(documents)) {
    if (entry.path().extension() != ".xml") continue;
    seeds.push_back(FuzzSeeds::ReadSourceFile(("Content/App/Gui/" + entry.path().filename().string()).c_str()));
  }
  return seeds;
}

const FuzzSeeds kSeeds("GuiDocumentFuzz", MakeSeeds);

}  // namespace
