// The demo layouts (the foods' and a dish's as the builder writes them), and written layouts
// with every object kind and reference, a nested layout, a buffer, an empty graph, a layout
// listing itself and resources listed twice.
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

namespace {

FuzzSeeds::Seed Bytes(const std::string& text) { return FuzzSeeds::Seed(text.begin(), text.end()); }

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  SLayoutFile every;
  every.directory = "Gui\\";
  every.resources = {{"Buffer", "Raw", "Fuzz.2dl", {}},
                     {"Buffer", "raw", "Fuzz.2dl", {{"Load", "False"}}},
                     {"Graph", "Route", "Route", {{"Source", "None"}, {"Type", "Static"}}}};
  SLayoutObjectRecord text = LayoutObject("Text", "Caption", "Font", "Missing");
  text.horizAlign = "End";
  text.text = "a & b";
  SLayoutObjectRecord phrase = LayoutObject("Text", "Phrase", "Texture", "Raw");
  phrase.dictionary = true;
  phrase.phraseId = "SAVE_TITLE_0";
  SLayoutObjectRecord unnamed = LayoutObject("Dummy", "", "", "");
  unnamed.named = false;
  every.objects = {LayoutObject("Sprite2D", "Sprite", "Buffer", "Raw"),
                   LayoutObject("Sprite2D", "Anim", "TexAnim", "Sheet"),
                   LayoutObject("Dummy", "Area", "", ""),
                   LayoutObject("Slider", "Skipped", "", ""),
                   text,
                   phrase,
                   LayoutObject("Graph", "Path", "Graph", "Route"),
                   unnamed};

  SLayoutFile nested;
  nested.resources = {{"Layout2D", "Inner", "Gui\\Fuzz", {{"Load", "False"}}}, {"Buffer", "Raw", "Gui\\Fuzz.2dl", {}}};
  SLayoutFile itself;
  itself.resources = {{"Layout2D", "Fuzz2", "Gui\\Fuzz", {}}};
  SLayoutFile empty;
  // Texts with nothing in them, written and as a hand-written file leaves them out.
  SLayoutFile blank;
  SLayoutObjectRecord emptyText = LayoutObject("Text", "EmptyText", "Font", "Missing");
  SLayoutObjectRecord emptyPhrase = LayoutObject("Text", "EmptyPhrase", "Font", "Missing");
  emptyPhrase.dictionary = true;
  blank.objects = {emptyText, emptyPhrase};
  const std::string noPhrase =
      "<Layout2D><Resources/><Layout><Object Type=\"Text\" Name=\"NoPhrase\"><TextSource>Dictionary</TextSource>"
      "</Object><Object Type=\"Text\" Name=\"NoText\"><TextSource>Plain</TextSource></Object></Layout></Layout2D>";
  std::vector<FuzzSeeds::Seed> seeds = {
      FuzzSeeds::ReadSourceFile("Content/App/Gui/DemoMenu.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/DemoPanel.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/HUD.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/statistics.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/PauseMenu.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Kitchen1Shop.2dl"),
      // The menu's other screens and a comic's frame.
      FuzzSeeds::ReadSourceFile("Content/App/Gui/LevelSelection.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Achievements.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Options.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/LanguageSelection.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Help.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Credits.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/ComicsLayout_0.2dl"),
      // A later kitchen's counter: coin animations and hidden looks.
      FuzzSeeds::ReadSourceFile("Content/App/Gui/Kitchen3.2dl"),
      Bytes(WriteLayout2D(every)),
      Bytes(WriteLayout2D(nested)),
      Bytes(WriteLayout2D(itself)),
      Bytes(WriteLayout2D(empty)),
      Bytes(WriteLayout2D(blank)),
      Bytes(noPhrase),
  };
  // The foods' layout and the dish with the most layers.
  for (const SArchiveFile& file : MakeDemoFoods()) {
    if (file.m_szPath == "App/Gui/Foods.2dl" || file.m_szPath == "App/Gui/Dish_GalaPlate.2dl")
      seeds.push_back(file.m_aData);
  }
  return seeds;
}

const FuzzSeeds kSeeds("ksLayout2DFuzz", MakeSeeds);

}  // namespace
