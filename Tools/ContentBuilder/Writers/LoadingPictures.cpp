/*
 * Paints the loading screen's pictures: a repeating tile, and a panel with a steaming pot and four
 * waiting foods. PaintLoadingTile fills a square with the ground colour and two soft spots on its
 * diagonal. PaintLoadingPanel works texel by texel, laying the rounded panel, then the pot, then
 * the steam, and finally pastes food pictures chosen by kitchen through WaitingFoods. All shapes
 * are measured in texels from the picture's top left. Outlined gives each shape a dark edge with
 * the fill set in by the outline's width.
 */
#include "Tools/ContentBuilder/Writers/LoadingPictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/VectorCanvas.h"

namespace {

using Rgb = uint8_t[3];

// A shape drawn with an outline of that width inside its edge.
void Outlined(uint8_t* texel, double distance, double outline, const Rgb& edge, const Rgb& fill) {
  BlendOver(texel, edge, Coverage(distance));
  BlendOver(texel, fill, Coverage(distance + outline));
}

const Rgb kSteel = {200, 206, 216};
const Rgb kSteelEdge = {70, 80, 96};
const Rgb kSteam = {246, 246, 250};

// A cooking pot: its body, a wider rim and two handles, centred on x, in picture texels.
void PaintPot(uint8_t* texel, SPoint p, double x, double width, double height) {
  // The outline is at least 1.5 texels and grows with the width only above 384 texels.
  const double outline = std::max(1.5, width / 256.0);
  const SPoint handle = {0.025 * width, 0.028 * height};
  // The two handles are drawn first, so the body and rim drawn after them cover their inner ends.
  for (const double side : {-1.0, 1.0}) {
    const double d = BoxDistance(p, {x + side * 0.135 * width, 0.47 * height}, handle, handle.y);
    Outlined(texel, d, outline, kSteelEdge, kSteel);
  }
  // The body is centred at 56 % of the height. The rim, at 40 %, is wider (0.13 against 0.11 of
  // the width) and drawn last, so it covers the body's top.
  Outlined(texel, BoxDistance(p, {x, 0.56 * height}, {0.11 * width, 0.15 * height}, 0.03 * width), outline, kSteelEdge,
           kSteel);
  Outlined(texel, BoxDistance(p, {x, 0.40 * height}, {0.13 * width, 0.028 * height}, 0.028 * height), outline,
           kSteelEdge, kSteel);
}

// Three wavy wisps of steam rising from the pot, fading as they rise.
void PaintSteam(uint8_t* texel, SPoint p, double x, double width, double height) {
  // Steam lies only between 9 % and 34 % of the height, above the rim at 40 %.
  const double top = 0.09 * height, bottom = 0.34 * height;
  if (p.y < top || p.y > bottom) return;
  // rise is 0 at the bottom of the steam and 1 at its top. For height 100, y = 21.5 gives (34 -
  // 21.5) / 25 = 0.5.
  const double rise = (bottom - p.y) / (bottom - top);
  for (const double offset : {-0.05, 0.0, 0.05}) {
    // Each wisp sways through one and a half sine periods over its rise, with an amplitude of 1.2
    // % of the width.
    const double centre = x + offset * width + 0.012 * width * std::sin(rise * 2.0 * 3.14159265358979 * 1.5);
    const double halfStroke = std::max(1.5, width / 200.0);
    // The opacity falls from 0.9 at the bottom to 0 at the top, and the stroke is about halfStroke
    // texels either side of the wavy centre line.
    BlendOver(texel, kSteam, 0.9 * (1.0 - rise) * Coverage(std::abs(p.x - centre) - halfStroke));
  }
}

}  // namespace

SRgbaImage PaintLoadingTile(int size) {
  SRgbaImage image(size, size);
  // Two spots of radius size / 10 are centred at a quarter and at three quarters of the way along
  // the diagonal.
  const double radius = size / 10.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* texel = image.At(x, y);
      // The ground is blended at full strength first, so every texel starts from the ground colour
      // before the spots.
      BlendOver(texel, SLoadingLooks::kGround, 1.0);
      for (const double at : {0.25, 0.75}) {
        const double d = std::hypot(x + 0.5 - at * size, y + 0.5 - at * size) - radius;
        // 0.5 - d / 2 gives full spot colour at d <= -1 and none at d >= 1, so each edge fades
        // over about two texels.
        BlendOver(texel, SLoadingLooks::kSpot, std::clamp(0.5 - d / 2.0, 0.0, 1.0));
      }
    }
  }
  return image;
}

// Four foods wait by the pot, two above and two below the middle of the panel's left part.
const int kWaitingFoods = 4;

const char* const* WaitingFoods(int kitchen) {
  // These foods are used for any kitchen number outside the table.
  static constexpr const char* kAnyKitchen[] = {"BreadHamburger", "CanteenSoup", "PancakeRound", "Fish"};
  static constexpr const char* kKitchens[][kWaitingFoods] = {{"BreadHamburger", "Fries", "Sausage", "Cola"},
                                                             {"CanteenSoup", "Egg", "Toast", "Juice"},
                                                             {"PancakeRound", "CoffeeBlack", "Jam", "IceTea"},
                                                             {"Steak", "Fish", "Salad", "RedWine"},
                                                             {"VipSturgeon", "VipOctopus", "Lemon", "Cocktail"}};
  static_assert(std::size(kAnyKitchen) == kWaitingFoods);
  // Rows in kKitchens with fewer than four names are padded with null pointers, so this check
  // fails the build when a row is short.
  static_assert(
      [] {
        for (const auto& foods : kKitchens) {
          for (const char* food : foods) {
            if (!food) return false;
          }
        }
        return true;
      }(),
      "every kitchen has all its waiting foods");
  // Kitchens 0..4 get their own row; any other number, negative ones included, gets kAnyKitchen.
  return kitchen >= 0 && kitchen < int(std::size(kKitchens)) ? kKitchens[kitchen] : kAnyKitchen;
}

SRgbaImage PaintLoadingPanel(int width, int height, int kitchen) {
  using L = SLoadingLooks;
  SRgbaImage image(width, height);
  // The panel's bounds are fractions of the picture, turned here into a centre and half-extents in
  // texels.
  const SPoint centre = {(L::kPanelLeft + L::kPanelRight) / 2 * width, (L::kPanelTop + L::kPanelBottom) / 2 * height};
  const SPoint half = {(L::kPanelRight - L::kPanelLeft) / 2 * width, (L::kPanelBottom - L::kPanelTop) / 2 * height};
  // The corner radius is 10 % of the height, and the rim is at least 2 texels wide.
  const double corner = 0.1 * height, rim = std::max(2.0, width / 128.0);
  // Above the word "loading", which the screen centres on 46 % of the picture's width.
  const double potX = 0.462 * width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* texel = image.At(x, y);
      const SPoint p = {x + 0.5, y + 0.5};
      Outlined(texel, BoxDistance(p, centre, half, corner), rim, L::kRim, L::kPanel);
      PaintPot(texel, p, potX, width, height);
      PaintSteam(texel, p, potX, width, height);
    }
  }
  // Each food is a quarter of the height square. For a 1024 x 256 picture, the foods are 64 texels
  // square and the first sits at (51, 25).
  const int side = height / 4;
  const double places[][2] = {{0.05, 0.1}, {0.17, 0.1}, {0.05, 0.66}, {0.17, 0.66}};
  static_assert(std::size(places) == kWaitingFoods);
  for (int i = 0; i < kWaitingFoods; ++i) {
    PaintOver(image, PaintNamedFood(WaitingFoods(kitchen)[i], side), int(places[i][0] * width),
              int(places[i][1] * height));
  }
  return image;
}
