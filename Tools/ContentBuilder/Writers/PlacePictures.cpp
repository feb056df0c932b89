/*
 * Paints each kitchen's place as a vector scene. PaintPlace makes a CSceneCanvas for the width and
 * aspect, picks one of five painters by kitchen modulo the place count, and takes the picture.
 * Each painter first fills the whole canvas with that place's SPlaceLooks corner colour, then
 * draws back to front with Part and Mark calls on VectorShapes. Some painters then lay food
 * pictures from PaintNamedFood on top at scene positions. In the shapes, y grows upwards and x
 * runs about -1..1, as the sky above and the pavement Below(-0.35) show.
 */
#include "Tools/ContentBuilder/Writers/PlacePictures.h"

#include <cmath>
#include <iterator>

#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/SceneCanvas.h"

namespace PlacePainters {

using namespace VectorShapes;
using Rgb = uint8_t[3];

const Rgb kWhite = {250, 250, 246}, kRed = {210, 50, 46}, kDark = {50, 40, 36}, kGlass = {170, 215, 240};
const Rgb kGold = {230, 186, 60}, kWood = {150, 96, 54};

// A shape whose value is negative everywhere, so marking it fills the whole canvas. Shapes count
// as inside where their value is negative.
Shape All() {
  return [](SPoint) { return -10.0; };
}

// A row of stripes of two colours across the band between the heights.
void Awning(CVectorCanvas& c, double left, double right, double bottom, double top, const Rgb& a, const Rgb& b) {
  // The band is drawn first in colour a, then every other stripe in colour b.
  c.Part(Box({(left + right) / 2, (bottom + top) / 2}, {(right - left) / 2, (top - bottom) / 2}, 0.02), a);
  // Stripes are about 0.12 wide. Kiosk's band is 1.1 wide and gets int(9.17) = 9 stripes, of which
  // stripes 0, 2, 4, 6 and 8 are painted b.
  const int stripes = int((right - left) / 0.12);
  for (int i = 0; i < stripes; i += 2) {
    const double x = left + (i + 0.5) * (right - left) / stripes;
    // Each stripe is 0.01 short of the band at the top and at the bottom.
    c.Mark(Box({x, (bottom + top) / 2}, {(right - left) / stripes / 2, (top - bottom) / 2 - 0.01}, 0.0), b);
  }
  for (int i = 0; i < stripes; ++i) {  // its scalloped edge
    const double x = left + (i + 0.5) * (right - left) / stripes;
    // A disc hangs from the band's bottom under each stripe, cut to the part below bottom + 0.01.
    // The discs alternate a and b to continue the stripes.
    c.Part(Inside(Circle({x, bottom}, (right - left) / stripes / 2), Below(bottom + 0.01)), i % 2 ? b : a);
  }
}

void Window(CVectorCanvas& c, SPoint centre, SPoint half, const Rgb& frame) {
  c.Part(Box(centre, {half.x + 0.025, half.y + 0.025}, 0.02), frame);
  c.Mark(Box(centre, half, 0.0), kGlass);
  // A thin white stripe through a point left of the centre, cut to the glass.
  c.Mark(Inside(Stripe({centre.x - half.x * 0.4, centre.y}, 1.0, 0.02), Box(centre, half, 0.0)), kWhite, 0.5);
  // A narrow upright bar down the middle of the glass, in the frame colour.
  c.Mark(Box(centre, {0.012, half.y}, 0.0), frame);
}

void Kiosk(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Mark(All(), SPlaceLooks::kCorners[0]);
    c.Part(Circle({0.8, 0.55}, 0.12), {252, 230, 120}, false);
    for (const double x : {-0.92, -0.62, 0.68, 0.96}) {  // the town's houses behind
      // Each house's height comes from its x: 0.25 plus a tenth of the fractional part of |x| · 7.
      // For x = -0.92 that is 0.25 + 0.1 · 0.44 = 0.294.
      const double h = 0.25 + 0.1 * std::fmod(std::abs(x) * 7.0, 1.0);
      // Walls run from -0.3 up to 0.1 + h, which is where the roof triangle's base sits.
      c.Part(Box({x, -0.1 + h / 2}, {0.15, h / 2 + 0.2}, 0.0), {230, 200, 170});
      c.Part(Polygon({{x - 0.18, 0.1 + h}, {x + 0.18, 0.1 + h}, {x, 0.3 + h}}), {170, 80, 60});
      Window(c, {x, 0.0 + h / 2}, {0.05, 0.06}, kWhite);
    }
    c.Mark(Below(-0.35), {170, 170, 170});  // the pavement
    c.Mark(Stripe({0, -0.35}, 0, 0.012), {120, 120, 120});
    c.Part(Box({0, -0.02}, {0.5, 0.42}, 0.02), {250, 214, 110});  // the kiosk
    c.Mark(Box({0, 0.02}, {0.38, 0.2}, 0.02), {70, 50, 40});      // its hatch
    c.Part(Box({0, -0.3}, {0.46, 0.06}, 0.02), kWood);            // its sill
    Awning(c, -0.55, 0.55, 0.26, 0.4, kRed, kWhite);
  });
  // The burger sits above the awning; the same 0.3 gives both its Texels size and its size in the
  // scene.
  scene.Picture(PaintNamedFood("BreadHamburger", scene.Texels(0.3)), {0, 0.55}, 0.3);
}

void Diner(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Mark(All(), SPlaceLooks::kCorners[1]);
    for (int i = -8; i <= 8; ++i) c.Mark(Box({i * 0.12, 0.0}, {0.004, 1.0}, 0.0), {180, 210, 180});  // tiles
    c.Mark(Box({0, 0.58}, {1.0, 0.05}, 0.0), {80, 150, 110});
    for (const double x : {-0.7, 0.7}) Window(c, {x, 0.2}, {0.2, 0.16}, {90, 110, 100});
    c.Part(Box({0, 0.22}, {0.3, 0.16}, 0.02), {50, 60, 56});  // the menu board
    // Three faint lines on the board right of its centre, clear of the soup placed at -0.16.
    for (int i = 0; i < 3; ++i) c.Mark(Box({0.06, 0.3 - i * 0.07}, {0.15, 0.012}, 0.0), kWhite, 0.8);
    // The checked floor.
    c.Mark(Below(-0.3), kWhite);
    c.Mark(Inside(Below(-0.3),
                  [](SPoint p) {
                    // Squares 0.12 wide are picked by the parity of the summed floors. For a
                    // negative odd sum, % gives -1, which still counts as dark: p = (-0.05, -0.4)
                    // gives -1 + -4 = -5, so dark.
                    const bool dark = (int(std::floor(p.x / 0.12)) + int(std::floor(p.y / 0.12))) % 2 != 0;
                    return dark ? -1.0 : 1.0;
                  }),
           kDark);
    // A red strip lies along the floor's top edge at -0.3.
    c.Part(Box({0, -0.3}, {1.0, 0.04}, 0.0), {200, 60, 60});
  });
  scene.Picture(PaintNamedFood("CanteenSoup", scene.Texels(0.14)), {-0.16, 0.22}, 0.14);
}

void Beach(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Mark(All(), SPlaceLooks::kCorners[2]);
    c.Part(Circle({-0.7, 0.5}, 0.14), {255, 220, 80}, false);
    c.Mark(Below(0.02), {40, 120, 190});  // the sea
    // Four white wave crests just below the horizon at 0.02.
    for (const double x : {-0.6, -0.1, 0.4, 0.85}) c.Mark(Curve({x, -0.06}, 6.0, 0.08, 0.01), kWhite);
    // The sand's top undulates around -0.2 with an amplitude of 0.04. Below that line the value is
    // negative, so the area counts as inside.
    c.Mark([](SPoint p) { return p.y - (-0.2 + 0.04 * std::sin(p.x * 4.0)); }, {240, 220, 160});  // the sand
    // The café's hut and its striped parasol.
    c.Part(Box({0.0, 0.0}, {0.42, 0.24}, 0.02), {240, 240, 230});
    Awning(c, -0.5, 0.5, 0.22, 0.34, {40, 150, 200}, kWhite);
    c.Mark(Box({0, 0.02}, {0.3, 0.12}, 0.02), {90, 70, 60});
    c.Part(Capsule({0.8, -0.5}, {0.8, 0.25}, 0.02), kWood);
    // The canopy is the part of a disc of radius 0.3 above 0.2, so it reaches 0.42 and covers the
    // pole's top at 0.25.
    c.Part(Inside(Circle({0.8, 0.12}, 0.3), Above(0.2)), {240, 80, 60});
    // A palm at the left.
    c.Part(Capsule({-0.86, -0.55}, {-0.8, 0.3}, 0.035), kWood);
    for (const double a : {0.3, 1.2, 2.0, 2.9})
      c.Part(Turn(Ellipse({-0.62, 0.3}, {0.2, 0.05}), {-0.8, 0.3}, a), {60, 150, 60});
  });
}

void Lobby(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Mark(All(), SPlaceLooks::kCorners[3]);
    // Nine thin stripes 0.24 apart cover the wall.
    for (int i = -4; i <= 4; ++i) c.Mark(Box({i * 0.24, 0.1}, {0.006, 1.0}, 0.0), {170, 60, 70});
    for (const double x : {-0.85, -0.5, 0.5, 0.85}) {  // gold columns
      c.Part(Box({x, 0.05}, {0.06, 0.6}, 0.0), kGold);
      // Each column gets a wider capital at its top, at 0.6.
      c.Part(Box({x, 0.6}, {0.09, 0.03}, 0.01), kGold);
    }
    // A chandelier above the middle.
    c.Part(Capsule({0, 0.75}, {0, 0.5}, 0.01), kGold);
    c.Part(Ellipse({0, 0.48}, {0.2, 0.05}), kGold);
    // Five bulbs sit along the chandelier, drawn with false like the suns in the other places.
    for (const double x : {-0.16, -0.08, 0.0, 0.08, 0.16}) c.Part(Circle({x, 0.53}, 0.025), {255, 240, 170}, false);
    c.Mark(Below(-0.3), {210, 190, 160});
    c.Part(Polygon({{-0.25, -0.3}, {0.25, -0.3}, {0.5, -1.0}, {-0.5, -1.0}}), {180, 30, 40});  // the carpet
    c.Part(Box({0, -0.12}, {0.42, 0.16}, 0.02), kWood);                                        // the desk
    c.Mark(Box({0, -0.02}, {0.42, 0.02}, 0.0), kGold);
  });
}

void DiningRoom(CSceneCanvas& scene) {
  scene.Shapes([](CVectorCanvas& c) {
    c.Mark(All(), SPlaceLooks::kCorners[4]);
    c.Mark(Below(-0.05), {120, 76, 50});  // panelled below
    // Eleven panel joints 0.2 apart; each box spans -0.75 to -0.05.
    for (int i = -5; i <= 5; ++i) c.Mark(Box({i * 0.2, -0.4}, {0.006, 0.35}, 0.0), {80, 50, 34});
    c.Part(Box({0, 0.3}, {0.32, 0.2}, 0.02), kGold);  // a painting
    c.Mark(Box({0, 0.3}, {0.27, 0.15}, 0.0), {90, 150, 200});
    c.Mark(
        Inside([](SPoint p) { return p.y - (0.26 + 0.04 * std::sin(p.x * 12.0)); }, Box({0, 0.3}, {0.27, 0.15}, 0.0)),
        {70, 140, 70});  // hills in it
    // Wall lamps glowing; small things are drawn without a rim, which would fill them.
    for (const double x : {-0.7, 0.7}) {
      // Three concentric faint discs, which overlap most near the lamp.
      for (const double r : {0.18, 0.12, 0.07}) c.Mark(Circle({x, 0.35}, r), {255, 220, 130}, 0.35);
      c.Mark(Polygon({{x - 0.07, 0.3}, {x + 0.07, 0.3}, {x + 0.04, 0.42}, {x - 0.04, 0.42}}), {240, 190, 90});
    }
    c.Mark(Below(-0.45), {150, 40, 40});    // the carpet
    for (const double x : {-0.75, 0.75}) {  // laid tables with candles
      // Each table has a cloth, a grey line at its hem, a leg, a candle standing on the cloth and
      // the candle's flame.
      c.Mark(Box({x, -0.35}, {0.22, 0.08}, 0.02), kWhite);
      c.Mark(Box({x, -0.43}, {0.22, 0.008}, 0.0), {200, 200, 196});
      c.Mark(Box({x, -0.5}, {0.03, 0.12}, 0.0), kDark);
      c.Mark(Box({x, -0.2}, {0.015, 0.06}, 0.0), kWhite);
      c.Part(Ellipse({x, -0.11}, {0.015, 0.03}), {255, 200, 60}, false);
    }
  });
  // Both glasses land on a cloth: x -0.85 and 0.65 fall within the tables' spans of -0.97..-0.53
  // and 0.53..0.97.
  for (const double x : {-0.85, 0.65}) scene.Picture(PaintNamedFood("RedWine", scene.Texels(0.12)), {x, -0.22}, 0.12);
}

}  // namespace PlacePainters

// Numbers past 4 wrap: kitchen 7 paints the beach, since 7 % 5 = 2.
SRgbaImage PaintPlace(int kitchen, int width, double aspect) {
  using namespace PlacePainters;
  CSceneCanvas scene(width, aspect);
  void (*const painters[])(CSceneCanvas&) = {Kiosk, Diner, Beach, Lobby, DiningRoom};
  // Keeps the painter table in step with the count of SPlaceLooks corner colours.
  static_assert(std::size(painters) == SPlaceLooks::kPlaceCount);
  painters[kitchen % SPlaceLooks::kPlaceCount](scene);
  return scene.Take();
}
