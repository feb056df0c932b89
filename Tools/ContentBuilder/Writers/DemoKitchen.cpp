#include "Tools/ContentBuilder/Writers/DemoKitchen.h"

#include <string>

#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/UpgradeIcons.h"

namespace {

const int kSize = 64;

SArchiveFile Texture(const char* name, const SRgbaImage& image) {
  return {std::string("Textures/") + name + ".jpt", WriteJPT(image)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoKitchen() {
  std::vector<SArchiveFile> files = {
      Texture("Food_Round", PaintShape(kSize, EShape::kRound)),
      Texture("Food_Long", PaintShape(kSize, EShape::kLong)),
      Texture("Food_Cup", PaintShape(kSize, EShape::kCup)),
      Texture("Customer_Dress", PaintShape(kSize, EShape::kGown)),
      Texture("Customer_Hair", PaintShape(kSize, EShape::kCap)),
      Texture("Face_Happy", PaintFace(kSize, 1)),
      Texture("Face_Idle", PaintFace(kSize, 2)),
      Texture("Face_Angry", PaintFace(kSize, 3)),
      Texture("Kitchen_Panel", PaintPanel(kSize)),
      {"Textures/Kitchen_Coin.MPT", WriteMPT(PaintSheet(128, 32, 4, 1))},
      Texture("TutorialArrow", PaintArrow(kSize)),
  };
  for (const char* icon : kUpgradeIconNames) files.push_back(Texture(("Upgrade_" + std::string(icon)).c_str(), PaintUpgradeIcon(kSize, icon)));
  return files;
}
