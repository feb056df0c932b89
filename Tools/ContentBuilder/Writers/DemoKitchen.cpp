/*
 * Collects the kitchen's pictures as archive files. It starts with the fixed textures, each 64
 * texels and painted by the shape, customer-part, face, panel and arrow painters, plus the coin
 * sheet written as an MPT. It then adds one texture per row of the customer-part table and one per
 * name in kUpgradeIconNames. Last, it appends the files of MakeKitchenFittings. Texture puts each
 * JPT under "Textures/" with a ".jpt" suffix.
 */
#include "Tools/ContentBuilder/Writers/DemoKitchen.h"

#include <cmath>
#include <string>
#include <utility>

#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/KitchenFittings.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/UpgradeIcons.h"

namespace {

const int kKitchenTextureSize = 64;

SArchiveFile Texture(const char* name, const SRgbaImage& image) {
  return {std::string("Textures/") + name + ".jpt", WriteJPT(image)};
}

}  // namespace

// Four frames of a gold coin turning about its upright axis, side by side.
SRgbaImage CoinSheet() {
  const int frames = 4, side = 32;
  // Each frame squashes the coin's circle across by its width: full face, 0.6, then 0.2 nearly
  // edge-on, then 0.6 again.
  const double widths[frames] = {1.0, 0.6, 0.2, 0.6};
  SRgbaImage image(frames * side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < frames * side; ++x) {
      // u and v run from -1 to 1 within the texel's own 32-texel frame.
      const double u = ((x % side) + 0.5) / side * 2 - 1, v = (y + 0.5) / side * 2 - 1;
      // Dividing u by the frame's width narrows the disc. For example, in frame 2 a texel at u 0.1
      // gets r 0.5 from u alone.
      const double r = std::hypot(u / widths[x / side], v);
      uint8_t* texel = image.At(x, y);
      const bool rim = r > 0.75;
      texel[0] = rim ? 200 : 245;
      texel[1] = rim ? 140 : 195;
      texel[2] = rim ? 20 : 60;
      // The rim is the ring from 0.75 to 0.95; texels beyond 0.95 are transparent.
      texel[3] = r < 0.95 ? 255 : 0;
    }
  }
  return image;
}

std::vector<SArchiveFile> MakeDemoKitchen() {
  std::vector<SArchiveFile> files = {
      Texture("Food_Round", PaintShape(kKitchenTextureSize, EShape::kRound)),
      Texture("Food_Long", PaintShape(kKitchenTextureSize, EShape::kLong)),
      Texture("Food_Cup", PaintShape(kKitchenTextureSize, EShape::kCup)),
      Texture("Customer_Dress", PaintShape(kKitchenTextureSize, EShape::kGown)),
      Texture("Customer_Hair", PaintCustomerPart(kKitchenTextureSize, ECustomerPart::kShortHair)),
      Texture("Face_Happy", PaintFace(kKitchenTextureSize, 1)),
      Texture("Face_Idle", PaintFace(kKitchenTextureSize, 2)),
      Texture("Face_Angry", PaintFace(kKitchenTextureSize, 3)),
      Texture("Kitchen_Panel", PaintPanel(kKitchenTextureSize)),
      {"Textures/Kitchen_Coin.MPT", WriteMPT(CoinSheet())},
      Texture("TutorialArrow", PaintArrow(kKitchenTextureSize)),
  };
  const struct {
    const char* name;
    ECustomerPart part;
  } kCustomerParts[] = {{"LongHair", ECustomerPart::kLongHair},
                        {"BunHair", ECustomerPart::kBunHair},
                        {"Moustache", ECustomerPart::kMoustache},
                        {"PeakedCap", ECustomerPart::kPeakedCap},
                        {"HardHat", ECustomerPart::kHardHat},
                        {"TopHat", ECustomerPart::kTopHat},
                        {"Bow", ECustomerPart::kBow},
                        {"NurseCap", ECustomerPart::kNurseCap},
                        {"Glasses", ECustomerPart::kGlasses}};
  // Each row becomes "Customer_<name>", painted from its part.
  for (const auto& part : kCustomerParts)
    files.push_back(
        Texture(("Customer_" + std::string(part.name)).c_str(), PaintCustomerPart(kKitchenTextureSize, part.part)));
  for (const char* icon : kUpgradeIconNames)
    files.push_back(Texture(("Upgrade_" + std::string(icon)).c_str(), PaintUpgradeIcon(kKitchenTextureSize, icon)));
  // The fittings' files are moved to the end, after every texture.
  for (SArchiveFile& fitting : MakeKitchenFittings()) files.push_back(std::move(fitting));
  return files;
}
