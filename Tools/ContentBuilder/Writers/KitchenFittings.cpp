/*
 * Draws the kitchens' fittings and surfaces, the order bubble's parts, the coffee buttons, the
 * soda fountains and the food boards, and MakeKitchenFittings wraps each picture as a .jpt
 * texture. Shaped items are built on a CVectorCanvas with Part and Mark and then taken as an
 * image. The procedural surfaces go through PaintEach, which hands each texel centre as a -1..1
 * point with y up. The bubble parts go through PaintOutlined, which works from distance functions
 * in texel units. Surfaces meant for tinting are painted in light neutral greys.
 */
#include "Tools/ContentBuilder/Writers/KitchenFittings.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

// A namespace of its own, so that the painters' short names stay among them.
namespace KitchenPainters {

using namespace VectorShapes;

// Fittings, coffee buttons, fountains and boards are all written 64 texels square.
const int kFittingSize = 64;
// Boards are written for levels 1..3, and fountains for levels 0..3.
const int kBoardLevels = 3;
const int kFountainLevels = 4;

const uint8_t kChina[3] = {248, 248, 244}, kChinaShade[3] = {214, 218, 222}, kSteel[3] = {168, 172, 182};
const uint8_t kDarkSteel[3] = {96, 100, 110}, kPaperRed[3] = {214, 44, 40}, kPaperWhite[3] = {246, 242, 232};
const uint8_t kInk[3] = {40, 40, 48}, kLit[3] = {255, 226, 90}, kWood[3] = {150, 100, 56};
const uint8_t kSilver[3] = {200, 204, 214}, kGold[3] = {232, 184, 52}, kRibbon[3] = {200, 36, 44};

void Plate(CVectorCanvas& c) {
  // The four ellipses are laid largest first, each over the one before: the shaded edge, the
  // china, the shaded well, then a china mark inside the well.
  c.Part(Ellipse({0, -0.05}, {0.96, 0.62}), kChinaShade);
  c.Part(Ellipse({0, -0.02}, {0.9, 0.56}), kChina, false);
  c.Part(Ellipse({0, 0.0}, {0.6, 0.36}), kChinaShade, false);
  c.Mark(Ellipse({0, 0.03}, {0.56, 0.32}), kChina);
}

void FriesTray(CVectorCanvas& c) {
  // With y up, the trapezoid is 1.8 wide at its top (y = 0.3) and 1.4 wide at its bottom (y =
  // -0.6).
  const Shape tray = Polygon({{-0.9, 0.3}, {0.9, 0.3}, {0.7, -0.6}, {-0.7, -0.6}});
  c.Part(tray, kPaperRed);
  // Each white stripe is clipped to the tray's outline by Inside, so it never spills past the
  // paper.
  for (const double x : {-0.45, 0.0, 0.45}) c.Mark(Inside(tray, Stripe({x, 0}, 1.45, 0.1)), kPaperWhite);
  c.Part(Box({0, 0.3}, {0.95, 0.08}, 0.04), kPaperWhite);
}

void Bin(CVectorCanvas& c) {
  c.Part(Polygon({{-0.62, 0.55}, {0.62, 0.55}, {0.52, -0.92}, {-0.52, -0.92}}), kSteel);
  // The lower end of each rib sits at 0.9 of its upper x, so the three ribs lean slightly inwards
  // towards the bin's narrower foot.
  for (const double x : {-0.28, 0.0, 0.28}) c.Mark(Capsule({x, 0.38}, {x * 0.9, -0.75}, 0.04), kDarkSteel, 0.6);
  c.Part(Box({0, 0.62}, {0.7, 0.1}, 0.06), kDarkSteel);
  c.Part(Box({0, 0.8}, {0.18, 0.08}, 0.06), kDarkSteel);
  c.Part(Box({0.35, -0.92}, {0.2, 0.05}, 0.03), kInk);
}

// Each texel of a width x height picture from the unit point (both -1..1, y up) at its centre.
SRgbaImage PaintEach(int width, int height, const std::function<void(uint8_t*, SPoint)>& paint) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      paint(image.At(x, y), {(x + 0.5) / width * 2 - 1, 1 - (y + 0.5) / height * 2});
    }
  }
  return image;
}

void SetTexel(uint8_t* texel, uint8_t grey) {
  texel[0] = texel[1] = texel[2] = grey;
  texel[3] = 255;
}

// A shape drawn in texels: the distance (in texels) of a texel of the picture from its edge.
using TexelShape = std::function<double(double x, double y)>;

// Ink is laid at the shape's distance, and china at the distance plus the outline, so the china's
// edge lies that many texels further in and leaves a dark band of the outline's width.
SRgbaImage PaintOutlined(int width, int height, const TexelShape& distance, double outline) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double d = distance(x + 0.5, y + 0.5);
      BlendOver(image.At(x, y), kInk, Coverage(d));
      BlendOver(image.At(x, y), kChina, Coverage(d + outline));
    }
  }
  return image;
}

// Brightens the texel's colour towards white by the share.
void Lighten(uint8_t* texel, double share) {
  // For example, 100 with share 0.25 becomes 100 + 155 * 0.25 = 138.75, which truncates to 138.
  for (int i = 0; i < 3; ++i) texel[i] = uint8_t(texel[i] + (255 - texel[i]) * share);
}

// A lit ring around a button, laid over its picture.
void LightRing(SRgbaImage& image) {
  CVectorCanvas ring(image.nWidth);
  // The ring is the band within 0.08 of a circle of radius 0.9, on a canvas as wide as the
  // picture.
  ring.Mark([](SPoint p) { return std::abs(CircleDistance(p, {0, 0}, 0.9)) - 0.08; }, kLit);
  PaintOver(image, ring.Take(), 0, 0);
}

void Fountain(CVectorCanvas& c, int level) {
  const uint8_t body[3] = {196, 40, 44};
  // Levels 3 and above get gold trim; the others get steel.
  const uint8_t(&trimColour)[3] = level >= 3 ? kGold : kSteel;
  c.Part(Box({0, 0.1}, {0.86, 0.82}, 0.12), body);
  c.Part(Box({0, 0.78}, {0.86, 0.14}, 0.08), trimColour);
  c.Part(Box({0, -0.72}, {0.8, 0.08}, 0.04), kDarkSteel);
  // Level 0 has one tap, and each level adds one, up to four taps at level 3.
  const int taps = level + 1;
  for (int tap = 0; tap < taps; ++tap) {
    // The taps sit at the centres of equal slots across -0.6..0.6. With 2 taps, they are at -0.3
    // and 0.3.
    const double x = -0.6 + 1.2 * (tap + 0.5) / taps;
    c.Part(Box({x, 0.38}, {0.08, 0.12}, 0.03), trimColour);
    c.Part(Box({x, 0.22}, {0.04, 0.06}, 0.02), kDarkSteel);
  }
  // This is the same formula at tap 0, so the cup always stands under the first tap.
  const double cupX = -0.6 + 1.2 * 0.5 / taps;
  c.Part(Polygon({{cupX - 0.2, 0.02}, {cupX + 0.2, 0.02}, {cupX + 0.15, -0.64}, {cupX - 0.15, -0.64}}), kPaperWhite);
}

// Levels 3 and above give gold, level 2 gives silver, and any level below 2 gives wood.
const uint8_t (&FrameColour(int level))[3] {
  if (level >= 3) return kGold;
  return level == 2 ? kSilver : kWood;
}

void BoardFrame(CVectorCanvas& c, int level) {
  c.Part(Box({0, 0.05}, {0.88, 0.88}, 0.1), FrameColour(level));
  c.Part(Box({0, 0.05}, {0.72, 0.72}, 0.04), kPaperWhite, false);
}

// A rosette on the frame's lower right corner, clear of the food.
void Ribbon(CVectorCanvas& c) {
  c.Part(Polygon({{0.5, -0.6}, {0.66, -0.6}, {0.64, -0.98}, {0.56, -0.88}, {0.46, -0.98}}), kRibbon);
  c.Part(Polygon({{0.74, -0.6}, {0.9, -0.6}, {0.94, -0.98}, {0.84, -0.88}, {0.76, -0.98}}), kRibbon);
  c.Part(Circle({0.7, -0.62}, 0.22), kGold);
}

// Every texture goes to "Textures/<name>.jpt", written at WriteJPT's default quality.
SArchiveFile Texture(const std::string& name, const SRgbaImage& image) {
  return {"Textures/" + name + ".jpt", WriteJPT(image)};
}

}  // namespace KitchenPainters

SRgbaImage PaintFitting(int size, EFitting fitting) {
  using namespace KitchenPainters;
  CVectorCanvas canvas(size);
  switch (fitting) {
    case EFitting::kPlate:
      Plate(canvas);
      break;
    case EFitting::kFriesTray:
      FriesTray(canvas);
      break;
    case EFitting::kBin:
      Bin(canvas);
      break;
  }
  return canvas.Take();
}

// Upright planks with dark seams and a grain that runs along them, under a lighter edge.
SRgbaImage PaintCounter(int width, int height) {
  using namespace KitchenPainters;
  constexpr int kPlanks = 12;
  return PaintEach(width, height, [](uint8_t* texel, SPoint p) {
    // across runs 0..12 over the picture's width, and inPlank is the place within one plank. For
    // example, p.x = 0 gives across = 6 and inPlank = 0, which falls on a seam.
    const double across = (p.x + 1) / 2 * kPlanks, inPlank = across - std::floor(across);
    // Offsetting the phase by the plank's index times 2.3 keeps neighbouring planks' grain from
    // lining up, and the inner sine makes each grain line wobble.
    const double grain = 0.5 + 0.5 * std::sin(p.y * 9 + std::floor(across) * 2.3 + std::sin(p.y * 23) * 0.6);
    // grain runs 0..1, so the wood's grey runs 226..248.
    uint8_t grey = uint8_t(226 + 22 * grain);
    // The outer 4 % of each plank on both sides becomes a dark seam of grey 150.
    if (inPlank < 0.04 || inPlank > 0.96) grey = 150;
    // p.y above 0.86 is the top 7 % of the picture, painted as the lighter edge.
    if (p.y > 0.86) grey = 252;
    SetTexel(texel, grey);
  });
}

// Square tiles between lighter grout, each tile a shade of its own.
SRgbaImage PaintWallTiles(int width, int height) {
  using namespace KitchenPainters;
  const double columns = 16, rows = 8;
  return PaintEach(width, height, [=](uint8_t* texel, SPoint p) {
    // At 256 x 128, sixteen columns and eight rows make tiles 16 texels square.
    const double u = (p.x + 1) / 2 * columns, v = (p.y + 1) / 2 * rows;
    const double fu = u - std::floor(u), fv = v - std::floor(v);
    const bool grout = fu < 0.05 || fu > 0.95 || fv < 0.05 || fv > 0.95;
    // The tile's indices give a shade 0..3, so tile greys are 206, 214, 222 or 230. The indices
    // are never negative, because p stays inside -1..1.
    const int shade = int(std::floor(u) * 7 + std::floor(v) * 3) % 4;
    SetTexel(texel, grout ? 252 : uint8_t(206 + shade * 8));
  });
}

SRgbaImage PaintBubbleBody(int width, int height) {
  using namespace KitchenPainters;
  // The corner radius is 40 % of the height, which is 20.8 texels for the 52-texel body.
  const double corner = height * 0.4;
  return PaintOutlined(
      width, height,
      [=](double x, double y) {
        // The box's half-size is one texel short of the picture's, so the outline and its soft
        // edge fall inside the picture.
        return BoxDistance({x, y}, {width / 2.0, height / 2.0}, {width / 2.0 - 1, height / 2.0 - 1}, corner);
      },
      2.5);
}

SRgbaImage PaintBubbleDot(int size) {
  using namespace KitchenPainters;
  return PaintOutlined(
      size, size,
      [=](double x, double y) {
        return CircleDistance({x, y}, {size / 2.0, size / 2.0}, size / 2.0 - 1);
      },
      2.5);
}

SRgbaImage PaintBubbleBar(int width, int height) {
  using namespace KitchenPainters;
  // The grey runs 215..255 with p.y, so the top rows are lighter.
  SRgbaImage bar = PaintEach(width, height, [](uint8_t* texel, SPoint p) { SetTexel(texel, uint8_t(235 + 20 * p.y)); });
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The half-size equals the picture's, and a corner radius of half the height rounds both
      // ends fully, giving a capsule that touches every edge.
      const double d =
          BoxDistance({x + 0.5, y + 0.5}, {width / 2.0, height / 2.0}, {width / 2.0, height / 2.0}, height / 2.0);
      // Only alpha is set here, so the gradient's grey is kept and the capsule's shape comes from
      // transparency.
      bar.At(x, y)[3] = uint8_t(255 * Coverage(d));
    }
  }
  return bar;
}

SRgbaImage PaintCoffeeButton(int size, const std::string& button, bool pressed) {
  using namespace KitchenPainters;
  SRgbaImage image = PaintNamedFood(button, size);
  // The idle button is the food picture unchanged.
  if (!pressed) return image;
  for (int y = 0; y < size; ++y) {
    // Every texel is lightened by a quarter, before the ring is laid on, so the ring's colour
    // stays as drawn.
    for (int x = 0; x < size; ++x) Lighten(image.At(x, y), 0.25);
  }
  LightRing(image);
  return image;
}

SRgbaImage PaintSodaFountain(int size, int level) {
  using namespace KitchenPainters;
  CVectorCanvas canvas(size);
  Fountain(canvas, level);
  return canvas.Take();
}

SRgbaImage PaintFoodBoard(int size, const std::string& food, int level) {
  using namespace KitchenPainters;
  CVectorCanvas canvas(size);
  BoardFrame(canvas, level);
  // Only levels 3 and above get the ribbon.
  if (level >= 3) Ribbon(canvas);
  SRgbaImage board = canvas.Take();
  // The food is 5/8 of the board. For size 64 it is 40 texels, placed at (12, 10), lifted size /
  // 32 texels above centre.
  const int inset = size * 5 / 8;
  PaintOver(board, PaintNamedFood(food, inset), (size - inset) / 2, (size - inset) / 2 - size / 32);
  return board;
}

std::vector<SArchiveFile> MakeKitchenFittings() {
  using namespace KitchenPainters;
  std::vector<SArchiveFile> files = {
      Texture("Kitchen_Plate", PaintFitting(kFittingSize, EFitting::kPlate)),
      Texture("Kitchen_FriesTray", PaintFitting(kFittingSize, EFitting::kFriesTray)),
      Texture("Kitchen_Bin", PaintFitting(kFittingSize, EFitting::kBin)),
      Texture("Kitchen_Counter", PaintCounter(256, 64)),
      Texture("Kitchen_Wall", PaintWallTiles(256, 128)),
      Texture("Bubble_Body", PaintBubbleBody(128, 52)),
      Texture("Bubble_Dot", PaintBubbleDot(32)),
      Texture("Bubble_Bar", PaintBubbleBar(64, 8)),
  };
  // Two coffee colours, each idle and pressed, give four textures, such as "Coffee_BlackIdle".
  for (const char* colour : {"Black", "White"}) {
    const std::string button = std::string("ButtonCoffee") + colour;
    files.push_back(Texture("Coffee_" + std::string(colour) + "Idle", PaintCoffeeButton(kFittingSize, button, false)));
    files.push_back(
        Texture("Coffee_" + std::string(colour) + "Pressed", PaintCoffeeButton(kFittingSize, button, true)));
  }
  // Names run "Fountain_Cola0" to "Fountain_Cola3".
  for (int level = 0; level < kFountainLevels; ++level)
    files.push_back(Texture("Fountain_Cola" + std::to_string(level), PaintSodaFountain(kFittingSize, level)));
  // Twenty foods at three levels each give sixty boards, named like "Board_Fries1".
  for (const char* food : kBoardFoods) {
    for (int level = 1; level <= kBoardLevels; ++level)
      files.push_back(
          Texture("Board_" + std::string(food) + std::to_string(level), PaintFoodBoard(kFittingSize, food, level)));
  }
  return files;
}
