#include "Tools/ContentBuilder/Writers/LoadingPictures.h"

#include <algorithm>
#include <cmath>

namespace {

using Rgb = uint8_t[3];

struct SPoint {
  double x, y;
};

// Paints the colour over the texel with that coverage.
void Over(uint8_t* texel, const Rgb& rgb, double cover) {
  if (cover <= 0.0) return;
  const double below = texel[3] / 255.0, alpha = cover + below * (1.0 - cover);
  for (int i = 0; i < 3; ++i) {
    const double mixed = (rgb[i] * cover + texel[i] * below * (1.0 - cover)) / alpha;
    texel[i] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0, 255.0)));
  }
  texel[3] = static_cast<uint8_t>(std::lround(alpha * 255.0));
}

// How much of a texel lies inside a shape at that signed distance (negative inside).
double Cover(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

// Signed distance from a rounded rectangle of that centre, half size and corner radius.
double RoundedBox(SPoint p, SPoint centre, SPoint half, double radius) {
  const double qx = std::abs(p.x - centre.x) - (half.x - radius), qy = std::abs(p.y - centre.y) - (half.y - radius);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// A shape drawn with an outline of that width inside its edge.
void Outlined(uint8_t* texel, double distance, double outline, const Rgb& edge, const Rgb& fill) {
  Over(texel, edge, Cover(distance));
  Over(texel, fill, Cover(distance + outline));
}

const Rgb kSteel = {200, 206, 216};
const Rgb kSteelEdge = {70, 80, 96};
const Rgb kSteam = {246, 246, 250};

// A cooking pot: its body, a wider rim and two handles, centred on x, in picture texels.
void PaintPot(uint8_t* texel, SPoint p, double x, double width, double height) {
  const double outline = std::max(1.5, width / 256.0);
  const SPoint handle = {0.025 * width, 0.028 * height};
  for (const double side : {-1.0, 1.0}) {
    const double d = RoundedBox(p, {x + side * 0.135 * width, 0.47 * height}, handle, handle.y);
    Outlined(texel, d, outline, kSteelEdge, kSteel);
  }
  Outlined(texel, RoundedBox(p, {x, 0.56 * height}, {0.11 * width, 0.15 * height}, 0.03 * width), outline, kSteelEdge, kSteel);
  Outlined(texel, RoundedBox(p, {x, 0.40 * height}, {0.13 * width, 0.028 * height}, 0.028 * height), outline, kSteelEdge, kSteel);
}

// Three wavy wisps of steam rising from the pot, fading as they rise.
void PaintSteam(uint8_t* texel, SPoint p, double x, double width, double height) {
  const double top = 0.09 * height, bottom = 0.34 * height;
  if (p.y < top || p.y > bottom) return;
  const double rise = (bottom - p.y) / (bottom - top);
  for (const double offset : {-0.05, 0.0, 0.05}) {
    const double centre = x + offset * width + 0.012 * width * std::sin(rise * 2.0 * 3.14159265358979 * 1.5);
    const double halfStroke = std::max(1.5, width / 200.0);
    Over(texel, kSteam, 0.9 * (1.0 - rise) * Cover(std::abs(p.x - centre) - halfStroke));
  }
}

}  // namespace

SRgbaImage PaintLoadingTile(int size) {
  SRgbaImage image(size, size);
  const double radius = size / 10.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* texel = image.At(x, y);
      Over(texel, SLoadingLooks::kGround, 1.0);
      for (const double at : {0.25, 0.75}) {
        const double d = std::hypot(x + 0.5 - at * size, y + 0.5 - at * size) - radius;
        Over(texel, SLoadingLooks::kSpot, std::clamp(0.5 - d / 2.0, 0.0, 1.0));
      }
    }
  }
  return image;
}

SRgbaImage PaintLoadingPanel(int width, int height) {
  using L = SLoadingLooks;
  SRgbaImage image(width, height);
  const SPoint centre = {(L::kPanelLeft + L::kPanelRight) / 2 * width, (L::kPanelTop + L::kPanelBottom) / 2 * height};
  const SPoint half = {(L::kPanelRight - L::kPanelLeft) / 2 * width, (L::kPanelBottom - L::kPanelTop) / 2 * height};
  const double corner = 0.1 * height, rim = std::max(2.0, width / 128.0);
  // Above the word "loading", which the screen centres on 46 % of the picture's width.
  const double potX = 0.462 * width;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* texel = image.At(x, y);
      const SPoint p = {x + 0.5, y + 0.5};
      Outlined(texel, RoundedBox(p, centre, half, corner), rim, L::kRim, L::kPanel);
      PaintPot(texel, p, potX, width, height);
      PaintSteam(texel, p, potX, width, height);
    }
  }
  return image;
}
