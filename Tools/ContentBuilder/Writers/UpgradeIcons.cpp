/*
 * Paints the shop icons for kitchen upgrades from hand-written shape rules. Each name maps to a
 * lambda that gives the colour at a point of a -1..1 square, or none where the picture is empty.
 * PaintUpgradeIcon samples that lambda once at the centre of each texel. Within a lambda the tests
 * run in order, so a shape tested earlier is drawn over any later one that shares its points.
 */
#include "Tools/ContentBuilder/Writers/UpgradeIcons.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

using Colour = std::array<uint8_t, 3>;
// The colour of a point of the picture (x right, y up, both -1..1), none where
// it is empty.
using Shape = std::function<std::optional<Colour>(double x, double y)>;

// Colours shared by several shapes; colours used by one shape only are written inline where they
// are used.
const Colour kGold = {230, 180, 50}, kWood = {140, 90, 50}, kDarkWood = {90, 55, 30}, kLeaf = {60, 150, 60};
const Colour kRed = {190, 40, 45}, kWhite = {245, 245, 240}, kInk = {40, 35, 35}, kGrey = {150, 150, 155};
const Colour kBlue = {70, 110, 190}, kFlame = {255, 170, 40}, kPink = {230, 110, 160}, kCream = {240, 225, 190};

// The edges are inclusive, so a point lying exactly on a side counts as inside.
bool Box(double x, double y, double left, double bottom, double right, double top) {
  return x >= left && x <= right && y >= bottom && y <= top;
}
bool Disc(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) <= r; }

// A candle from its foot to its top at x = cx, its flame above.
std::optional<Colour> Candle(double x, double y, double cx, double foot, double top) {
  // The flame is tested before the body so that it wins where they meet. Scaling x by 1.6 squeezes
  // the disc into an ellipse of half width 0.075 and half height 0.12, centred 0.12 above the top,
  // so its lowest point touches the candle's top.
  if (Disc(x * 1.6, y, cx * 1.6, top + 0.12, 0.12)) return kFlame;
  if (Box(x, y, cx - 0.1, foot, cx + 0.1, top)) return kWhite;
  return std::nullopt;
}

// Built once, on the first call, and reused for every icon after that.
const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"Lamp",
       [](double x, double y) -> std::optional<Colour> {
         // A bulb disc above a grey base that has two ink bands, at y = -0.35 and y = -0.52.
         if (Disc(x, y, 0, 0.25, 0.5)) return Colour{255, 225, 90};
         if (Box(x, y, -0.22, -0.65, 0.22, -0.2))
           return std::abs(y + 0.35) < 0.05 || std::abs(y + 0.52) < 0.05 ? kInk : kGrey;
         return std::nullopt;
       }},
      {"Plant",
       [](double x, double y) -> std::optional<Colour> {
         // The pot widens upward: its half width is 0.3 at y = -0.9 and 0.3 + 0.15 = 0.45 at y =
         // -0.25. The leaves are tested before the stem, so they cover it where they overlap.
         if (y < -0.25 && y > -0.9 && std::abs(x) < 0.3 + 0.15 * (y + 0.9) / 0.65) return Colour{190, 100, 60};
         // Scaling x squeezes each disc into an ellipse; the left leaf spans x from (-0.55 - 0.35)
         // / 1.8 = -0.5 to (-0.55 + 0.35) / 1.8 ≈ -0.11.
         if (Disc(x * 1.8, y, -0.55, 0.15, 0.35) || Disc(x * 1.8, y, 0.55, 0.15, 0.35) || Disc(x * 1.6, y, 0, 0.5, 0.4))
           return kLeaf;
         if (std::abs(x) < 0.05 && y >= -0.25 && y < 0.3) return Colour{40, 110, 40};
         return std::nullopt;
       }},
      {"Sign",
       [](double x, double y) -> std::optional<Colour> {
         // A white bar of half height 0.08 at y = 0.33, within 0.6 of the middle, lies across the
         // red board.
         if (Box(x, y, -0.85, 0.0, 0.85, 0.65)) return std::abs(y - 0.33) < 0.08 && std::abs(x) < 0.6 ? kWhite : kRed;
         if (Box(x, y, -0.08, -0.9, 0.08, 0.0)) return kGrey;
         return std::nullopt;
       }},
      {"Clock",
       [](double x, double y) -> std::optional<Colour> {
         // Beyond radius 0.85 is empty, 0.72 to 0.85 is the rim, and inside is the face with hands
         // pointing up and to the right.
         const double r = std::hypot(x, y);
         if (r > 0.85) return std::nullopt;
         if (r > 0.72) return kDarkWood;
         const bool hourHand = std::abs(x) < 0.05 && y > 0 && y < 0.45,
                    minuteHand = std::abs(y) < 0.05 && x > 0 && x < 0.6;
         return hourHand || minuteHand ? kInk : kWhite;
       }},
      {"Radio",
       [](double x, double y) -> std::optional<Colour> {
         if (Box(x, y, -0.85, -0.55, 0.85, 0.35)) {
           // int((x + 1) * 20) steps up every 0.05 in x, so its parity gives vertical stripes of
           // ink and grey on the speaker.
           if (Disc(x, y, -0.4, -0.1, 0.3)) return static_cast<int>((x + 1) * 20) % 2 ? kInk : kGrey;
           if (Box(x, y, 0.15, 0.0, 0.7, 0.2)) return kCream;
           return kWood;
         }
         // The antenna is a thin band along y = 1.2x + 0.3 for x from 0.1 to 0.55. It is reached
         // only outside the body, because points inside the body return earlier.
         if (std::abs(y - (x * 1.2 + 0.3)) < 0.05 && x > 0.1 && x < 0.55) return kInk;
         return std::nullopt;
       }},
      {"Poster",
       [](double x, double y) -> std::optional<Colour> {
         // Outside the outer box is empty, the 0.1-wide margin between the two boxes is the white
         // border, and the picture lies inside.
         if (!Box(x, y, -0.6, -0.85, 0.6, 0.85)) return std::nullopt;
         if (!Box(x, y, -0.5, -0.75, 0.5, 0.75)) return kWhite;
         if (Disc(x, y, 0.15, 0.35, 0.2)) return Colour{250, 210, 60};
         // Ground lies below the wave y = -0.2 + 0.3 sin(3x) and sky above it.
         return y < -0.2 + 0.3 * std::sin(x * 3) ? kLeaf : kBlue;
       }},
      {"Flowers",
       [](double x, double y) -> std::optional<Colour> {
         if (Disc(x, y, -0.45, 0.45, 0.22) || Disc(x, y, 0.45, 0.4, 0.22)) return kPink;
         if (Disc(x, y, 0, 0.62, 0.22)) return Colour{250, 210, 60};
         if (y < -0.4 && y > -0.9 && std::abs(x) < 0.3) return kBlue;
         // The stems run from (0, -0.4): one upright and two leaning out at x = ±0.5(y + 0.4). At
         // y = 0.45 this gives x ≈ ±0.425, under the two side flowers.
         const bool stems = y >= -0.4 && (std::abs(x) < 0.04 || std::abs(x + (y + 0.4) * 0.5) < 0.04 ||
                                          std::abs(x - (y + 0.4) * 0.5) < 0.04);
         // The optional is spelled out because a conditional cannot mix a Colour with
         // std::nullopt.
         return stems && y < 0.6 ? std::optional<Colour>(kLeaf) : std::nullopt;
       }},
      {"Shelf",
       [](double x, double y) -> std::optional<Colour> {
         // Two boards of half thickness 0.06 at y = 0.05 and y = -0.75. The books start at 0.11
         // and -0.69, which are exactly the boards' top faces.
         if (std::abs(x) < 0.9 && (std::abs(y - 0.05) < 0.06 || std::abs(y + 0.75) < 0.06)) return kWood;
         if (Box(x, y, -0.7, 0.11, -0.35, 0.6) || Box(x, y, 0.1, -0.69, 0.45, -0.2)) return kRed;
         if (Box(x, y, -0.2, 0.11, 0.15, 0.45) || Box(x, y, -0.6, -0.69, -0.25, -0.35)) return kBlue;
         if (Disc(x, y, 0.55, 0.35, 0.24)) return kGold;
         return std::nullopt;
       }},
      {"Chandelier",
       [](double x, double y) -> std::optional<Colour> {
         if (std::abs(x) < 0.04 && y > 0.2) return kInk;
         // The arm follows y = 0.05 - 0.3(1 - x²): it is at -0.25 in the middle and about -0.06 at
         // x = ±0.8.
         if (std::abs(x) < 0.8 && std::abs(y - (0.05 - 0.3 * (1 - x * x))) < 0.07) return kGold;
         for (double cx : {-0.7, 0.0, 0.7}) {
           // Each candle's foot is at -0.3(1 - cx²), which is -0.3 in the middle and -0.153 at cx
           // = ±0.7. Both lie within or just under the arm band, which is tested first and so
           // hides the joint. The first candle that covers the point gives the colour.
           if (auto colour = Candle(x, y, cx, -0.3 * (1 - cx * cx), 0.25)) return colour;
         }
         return std::nullopt;
       }},
      {"Painting",
       [](double x, double y) -> std::optional<Colour> {
         if (!Box(x, y, -0.9, -0.7, 0.9, 0.7)) return std::nullopt;
         // A gold frame 0.15 wide surrounds the scene.
         if (!Box(x, y, -0.75, -0.55, 0.75, 0.55)) return kGold;
         if (y < -0.1 + 0.25 * std::sin(x * 2.5 + 1)) return kLeaf;
         return Disc(x, y, -0.4, 0.25, 0.15) ? Colour{250, 230, 120} : Colour{120, 170, 230};
       }},
      {"Curtain",
       [](double x, double y) -> std::optional<Colour> {
         if (std::abs(y - 0.8) < 0.06 && std::abs(x) < 0.95) return kGold;
         // The drape widens downward, from 0.25 at the rod (y = 0.8) to 0.5 at y = -0.9.
         const double width = 0.25 + 0.25 * (0.8 - y) / 1.7;
         if (y < 0.8 && y > -0.9 && (x < -0.9 + width || x > 0.9 - width)) {
           // int((x + 1) * 12) steps every 1/12 in x, which alternates two reds to make the folds.
           return static_cast<int>((x + 1) * 12) % 2 ? kRed : Colour{150, 25, 35};
         }
         return std::nullopt;
       }},
      {"Candles",
       [](double x, double y) -> std::optional<Colour> {
         // Three candles of different heights share a foot at -0.7, on a gold tray from -0.85 to
         // -0.7.
         for (auto [cx, top] : {std::pair{-0.5, 0.1}, {0.0, 0.4}, {0.5, 0.2}}) {
           if (auto colour = Candle(x, y, cx, -0.7, top)) return colour;
         }
         return Box(x, y, -0.8, -0.85, 0.8, -0.7) ? std::optional<Colour>(kGold) : std::nullopt;
       }},
      {"Statue",
       [](double x, double y) -> std::optional<Colour> {
         if (Box(x, y, -0.55, -0.9, 0.55, -0.6)) return Colour{120, 120, 125};
         // The body widens downward, from half width 0.2 at y = 0.35 to 0.2 + 0.1 × 0.95 = 0.295
         // at the plinth (y = -0.6).
         if (Disc(x, y, 0, 0.55, 0.2) || (y > -0.6 && y < 0.35 && std::abs(x) < 0.2 + 0.1 * (0.35 - y)))
           return Colour{210, 210, 215};
         return std::nullopt;
       }},
      {"Piano",
       [](double x, double y) -> std::optional<Colour> {
         if (Box(x, y, -0.85, -0.2, 0.85, 0.6)) return Colour{30, 30, 35};
         // x is cut into steps 0.1 wide, and every third step is a black key.
         if (Box(x, y, -0.85, -0.45, 0.85, -0.2)) return static_cast<int>((x + 1) * 10) % 3 == 0 ? kInk : kWhite;
         if (Box(x, y, -0.75, -0.9, -0.6, -0.45) || Box(x, y, 0.6, -0.9, 0.75, -0.45)) return Colour{30, 30, 35};
         return std::nullopt;
       }},
  };
  return shapes;
}

}  // namespace

SRgbaImage PaintUpgradeIcon(int size, const std::string& name) {
  const auto found = Shapes().find(name);
  // A name with no shape gives a 0 by 0 image.
  if (found == Shapes().end()) return SRgbaImage(0, 0);
  SRgbaImage image(size, size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Texel centres map onto -1..1 with y flipped, because image rows run downward. For size 64,
      // texel (0, 0) samples (-0.984, 0.984).
      const std::optional<Colour> colour = found->second((px + 0.5) / size * 2 - 1, 1 - (py + 0.5) / size * 2);
      uint8_t* texel = image.At(px, py);
      // Empty points become black with zero alpha; drawn points are fully opaque.
      for (int c = 0; c < 3; ++c) texel[c] = colour ? (*colour)[size_t(c)] : 0;
      texel[3] = colour ? 255 : 0;
    }
  }
  return image;
}
