#include "Tools/ContentBuilder/Writers/DemoKitchen.h"

#include <string>

#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kSize = 64;

SArchiveFile Texture(const char* name, const SRgbaImage& image) {
  return {std::string("Textures/") + name + ".jpt", WriteJPT(image)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoKitchen() {
  return {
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
}
