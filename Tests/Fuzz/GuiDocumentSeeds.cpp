// The interface tests' documents over the fuzz target's fixture layout, and every document
// of the demo content.
#include <filesystem>
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

const char kEveryAttribute[] =
    "<Screen Layout='Fixture' BackgroundTile='root/win/a'>"
    "<GuiItem Name='Top' Type='Area' Object='root/window' TagInt='-4'/>"
    "<Window Name='Options' Group='root/win'>"
    "<GuiItem Name='Title' Type='Label' Object='title'/>"
    "<GuiItem Name='Ok' Type='Button' Object='root/win/a' Text='Ok' DictionaryKey='Key' OnMouseOverObject='root/window'"
    " AdditionalOnIdle='root/window' AdditionalOnMouseOver='root/win/a' UseButtonNode='true' UseTextObject='phrase'>"
    "<ExternIdle Layout='Fixture' Object='root/win/a'/><ExternOver Layout='Fixture' Object='gone'/>"
    "<ExternPressed Layout='Fixture' Object='root/window'/></GuiItem>"
    "</Window>"
    "<GuiItem Name='top' Type='Button' Object='root/window' SoundPress='sound_buy' SoundOnEnter='sound_go'/>"
    "</Screen>";
const char kEmpty[] = "<Screen Layout='Fixture'/>";

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds = {FuzzSeeds::Seed(kEveryAttribute, kEveryAttribute + sizeof(kEveryAttribute) - 1),
                                        FuzzSeeds::Seed(kEmpty, kEmpty + sizeof(kEmpty) - 1)};
  const std::filesystem::path documents = std::filesystem::path(PANNATO_SOURCE_DIR) / "Content/App/Gui";
  for (const auto& entry : std::filesystem::directory_iterator(documents)) {
    if (entry.path().extension() != ".xml") continue;
    seeds.push_back(FuzzSeeds::ReadSourceFile(("Content/App/Gui/" + entry.path().filename().string()).c_str()));
  }
  return seeds;
}

const FuzzSeeds kSeeds("GuiDocumentFuzz", MakeSeeds);

}  // namespace
