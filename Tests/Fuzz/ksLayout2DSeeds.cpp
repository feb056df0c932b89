// The demo layouts, and written layouts with every object kind and reference, a nested
// layout, a buffer, a layout listing itself and resources listed twice.
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

namespace {

FuzzSeeds::Seed Bytes(const std::string& text) { return FuzzSeeds::Seed(text.begin(), text.end()); }

SLayoutObjectRecord Object(const char* type, const char* name, const char* resourceType, const char* resourceName) {
  SLayoutObjectRecord object;
  object.type = type;
  object.name = name;
  object.hasResource = *resourceType != '\0';
  object.resourceType = resourceType;
  object.resourceName = resourceName;
  return object;
}

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  SLayoutFile every;
  every.directory = "Gui\\";
  every.resources = {{"Buffer", "Raw", "Fuzz.2dl", {}}, {"Buffer", "raw", "Fuzz.2dl", {{"Load", "False"}}}};
  SLayoutObjectRecord text = Object("Text", "Caption", "Font", "Missing");
  text.horizAlign = "End";
  text.text = "a & b";
  SLayoutObjectRecord phrase = Object("Text", "Phrase", "Texture", "Raw");
  phrase.dictionary = true;
  phrase.phraseId = "SAVE_TITLE_0";
  SLayoutObjectRecord unnamed = Object("Dummy", "", "", "");
  unnamed.named = false;
  every.objects = {Object("Sprite2D", "Sprite", "Buffer", "Raw"), Object("Sprite2D", "Anim", "TexAnim", "Sheet"),
                   Object("Dummy", "Area", "", ""), Object("Slider", "Skipped", "", ""), text, phrase,
                   Object("Graph", "Path", "Graph", "Raw"), unnamed};

  SLayoutFile nested;
  nested.resources = {{"Layout2D", "Inner", "Gui\\Fuzz", {{"Load", "False"}}}, {"Buffer", "Raw", "Gui\\Fuzz.2dl", {}}};
  SLayoutFile itself;
  itself.resources = {{"Layout2D", "Fuzz2", "Gui\\Fuzz", {}}};
  SLayoutFile empty;
  return {
      FuzzSeeds::ReadSourceFile("Content/App/Gui/DemoMenu.2dl"),
      FuzzSeeds::ReadSourceFile("Content/App/Gui/DemoPanel.2dl"),
      Bytes(WriteLayout2D(every)),
      Bytes(WriteLayout2D(nested)),
      Bytes(WriteLayout2D(itself)),
      Bytes(WriteLayout2D(empty)),
  };
}

const FuzzSeeds kSeeds("ksLayout2DFuzz", MakeSeeds);

}  // namespace
