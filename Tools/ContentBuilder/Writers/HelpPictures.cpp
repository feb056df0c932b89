/*
 * Paints the help screen's pictures. PaintHelpPicture starts from Card (a brown rim around a cream
 * field, made opaque) and then hands the image to one page painter chosen by page number. The
 * painters layer the game's own food, face, device, coin and upgrade pictures through PaintOver,
 * plus flat shapes drawn by Fill. Each Fill call takes a test on box-relative coordinates; InDisc
 * and InBox are the two stock tests. Each paint covers what came before it, so the order of calls
 * inside a painter decides what shows on top.
 */
#include "Tools/ContentBuilder/Writers/HelpPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Tools/ContentBuilder/Writers/DemoDevices.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/DemoKitchen.h"
#include "Tools/ContentBuilder/Writers/FacePictures.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/UpgradeIcons.h"

namespace {

using Rgb = uint8_t[3];

// With a 4-texel rim, the cream field is 248 x 120 texels, starting at (4, 4).
const int kWidth = 256, kHeight = 128, kRim = 4;
const Rgb kCard = {245, 236, 214}, kRimColour = {150, 105, 60}, kInk = {90, 60, 35};
const Rgb kBubble = {255, 255, 255}, kPlate = {250, 250, 250}, kPlateRim = {175, 175, 185};
const Rgb kGoalYellow = {250, 210, 40}, kGroove = {120, 110, 95}, kFill = {70, 160, 60};

// A shape in the colour over the image, inside the box (left, top, width, height) and where
// the test, given the point's place in the box (u right, v down, both -1..1), holds.
template <typename Inside>
void Fill(SRgbaImage& image, int left, int top, int width, int height, const Rgb& rgb, Inside inside) {
  // Both loops are clamped to the image, so a box lying partly outside is clipped. A box of zero
  // width or height runs no iterations, so the divisions below never see a zero.
  for (int y = std::max(0, top); y < std::min(image.nHeight, top + height); ++y) {
    for (int x = std::max(0, left); x < std::min(image.nWidth, left + width); ++x) {
      // The texel centre is mapped into the box's -1..1 range. For example, with width 8, the
      // first column gives u = 0.5 / 8 * 2 - 1 = -0.875.
      const double u = (x - left + 0.5) / width * 2 - 1, v = (y - top + 0.5) / height * 2 - 1;
      // Only the three colour bytes are written, and the texel's alpha is left as it was.
      if (inside(u, v)) std::copy(rgb, rgb + 3, image.At(x, y));
    }
  }
}

bool InDisc(double u, double v) { return u * u + v * v <= 1; }
bool InBox(double, double) { return true; }

SRgbaImage Card() {
  SRgbaImage card(kWidth, kHeight);
  Fill(card, 0, 0, kWidth, kHeight, kRimColour, InBox);
  Fill(card, kRim, kRim, kWidth - 2 * kRim, kHeight - 2 * kRim, kCard, InBox);
  // Fill never writes alpha, so every fourth byte, from index 3 on, is set to 255 here to make the
  // whole card opaque.
  for (size_t i = 3; i < card.rgba.size(); i += 4) card.rgba[i] = 255;
  return card;
}

// An arrow pointing right, its shaft from left to the tip's base, centred on the row.
void ArrowRight(SRgbaImage& image, int left, int right, int row) {
  const int head = 16;
  // The shaft is 8 texels tall and stops where the head begins. For left 64 and right 104, the
  // shaft covers x 64..87 and the head covers x 88..103.
  Fill(image, left, row - 4, right - left - head, 8, kInk, InBox);
  // The head's half-height shrinks from the full box at u = -1 to nothing at u = 1, which gives a
  // triangle 16 wide and 28 tall pointing right.
  Fill(image, right - head, row - 14, head, 28, kInk, [](double u, double v) { return std::abs(v) <= (1 - u) / 2; });
}

// A hamburger: the bun's dome over the patty, which shows below it.
void Hamburger(SRgbaImage& image, int left, int top, int size) {
  // The patty is 5/8 of the bun's size. For size 56 it is 35 texels, placed 10 texels in from the
  // left and starting halfway down.
  const int patty = size * 5 / 8;
  // The patty is painted before the bun, so the bun's dome covers its upper part and only the
  // lower part shows.
  PaintOver(image, PaintNamedFood("Ham", patty), left + (size - patty) / 2, top + size / 2);
  PaintOver(image, PaintNamedFood("BreadHamburger", size), left, top);
}

void GoalPage(SRgbaImage& image) {
  PaintOver(image, PaintFace(72, 1), 14, 40);
  // The test v >= u keeps the box's lower-left triangle. The bubble drawn next starts at x = 96
  // and covers the tail's right end.
  Fill(image, 84, 70, 24, 20, kBubble,
       [](double u, double v) { return v >= u; });  // the bubble's tail, towards the face
  // |u|^4 + |v|^4 <= 1 gives a rounded square, not an ellipse.
  Fill(image, 96, 12, 96, 80, kBubble,
       [](double u, double v) { return std::pow(std::abs(u), 4) + std::pow(std::abs(v), 4) <= 1; });
  Hamburger(image, 116, 14, 56);
  // The grey groove is 112 texels long, and the green fill over it is 80 long, so the bar reads
  // about 71 % full.
  Fill(image, 96, 104, 112, 10, kGroove, InBox);
  Fill(image, 96, 104, 80, 10, kFill, InBox);
  SRgbaImage star = PaintStar(48);
  // Every texel's colour is replaced by the goal yellow while its alpha is kept, so the star's
  // shape comes from the alpha alone.
  for (size_t i = 0; i < star.rgba.size(); i += 4) std::copy(kGoalYellow, kGoalYellow + 3, star.rgba.begin() + long(i));
  PaintOver(image, star, 196, 76);
}

void CookingPage(SRgbaImage& image) {
  PaintOver(image, PaintNamedFood("HamRaw", 48), 12, 40);
  ArrowRight(image, 64, 104, 64);
  // Each food is painted after its device, so it sits on top of the grill or the fryer.
  PaintOver(image, PaintDevice("Grill"), 110, 32);
  PaintOver(image, PaintNamedFood("Ham", 40), 122, 44);
  PaintOver(image, PaintDevice("Fryer"), 182, 32);
  PaintOver(image, PaintNamedFood("Fries", 48), 190, 36);
}

void ServingPage(SRgbaImage& image) {
  // The outer ellipse (100 x 44) and the inner one (84 x 36, inset 8 and 4) leave a rim 8 texels
  // wide at the sides and 4 at the top and bottom.
  Fill(image, 14, 64, 100, 44, kPlateRim, InDisc);
  Fill(image, 22, 68, 84, 36, kPlate, InDisc);
  // The 64-texel burger reaches down to y = 76, so it overlaps the plate, which starts at y = 64.
  Hamburger(image, 32, 12, 64);
  ArrowRight(image, 124, 168, 64);
  PaintOver(image, PaintFace(72, 1), 174, 28);
}

void MoneyPage(SRgbaImage& image) {
  // The sheet's first frame (32 texels square, the coin facing the eye), half as large again.
  const SRgbaImage sheet = CoinSheet();
  SRgbaImage large(48, 48);
  for (int y = 0; y < 48; ++y) {
    // Nearest-texel scaling by 2/3 maps each of the 48 columns back into the sheet's 32. For
    // example, x = 47 reads column 31. All four bytes are copied, so alpha comes along.
    for (int x = 0; x < 48; ++x) std::copy_n(sheet.At(x * 2 / 3, y * 2 / 3), 4, large.At(x, y));
  }
  // The third coin (x 34..81, y 26..73) overlaps both lower coins and is painted last, so it lies
  // over them.
  for (const auto& [x, y] : {std::pair{16, 62}, std::pair{52, 62}, std::pair{34, 26}}) PaintOver(image, large, x, y);
  ArrowRight(image, 112, 156, 64);
  PaintOver(image, PaintUpgradeIcon(80, "Lamp"), 166, 24);
}

}  // namespace

// Pages 1 to 4 each get their painter; any other number returns the bare card.
SRgbaImage PaintHelpPicture(int page) {
  SRgbaImage image = Card();
  switch (page) {
    case 1:
      GoalPage(image);
      break;
    case 2:
      CookingPage(image);
      break;
    case 3:
      ServingPage(image);
      break;
    case 4:
      MoneyPage(image);
      break;
    default:
      break;
  }
  return image;
}
