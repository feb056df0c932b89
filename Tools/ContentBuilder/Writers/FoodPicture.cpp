#include "Tools/ContentBuilder/Writers/FoodPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

const int kSubsamples = 3;  // per side of a texel, for the soft edges
const double kRimScale = 1.12;

double Square(double value) { return value * value; }

// Distance from a point to the segment from (-half, 0) to (half, 0).
double DistanceToBar(double x, double y, double half) { return std::hypot(std::max(std::abs(x) - half, 0.0), y); }

bool InRoundedBox(double x, double y, double halfWidth, double halfHeight, double corner) {
  const double dx = std::max(std::abs(x) - (halfWidth - corner), 0.0);
  const double dy = std::max(std::abs(y) - (halfHeight - corner), 0.0);
  return std::abs(x) <= halfWidth && std::abs(y) <= halfHeight && Square(dx) + Square(dy) <= Square(corner);
}

// DejaVu's capitals at the pixel size.
const SRasterizedFont& InitialsFont(int pixelSize) {
  static std::map<int, SRasterizedFont> fonts;
  auto found = fonts.find(pixelSize);
  if (found != fonts.end()) return found->second;
  SFontRasterOptions options;
  options.nPixelSize = pixelSize;
  for (uint32_t letter = 'A'; letter <= 'Z'; ++letter) options.codes.push_back(letter);
  return fonts.emplace(pixelSize, RasterizeFont(options)).first->second;
}

// Where the initial stands and how large: in the middle of the shape's body (x right, y up,
// -1..1), which lies low in a bowl, high in a glass on its stem and left of a fish's tail; a
// little smaller in the narrow bodies, so that the widest capitals keep inside.
struct SInitialPlace {
  double x = 0, y = 0, scale = 1;
};

SInitialPlace InitialPlace(EFoodShape shape) {
  switch (shape) {
    case EFoodShape::kBowl:
      return {0, -0.18, 1};
    case EFoodShape::kGlass:
      return {0, 0.45, 0.8};
    case EFoodShape::kTriangle:
      return {0, -0.1, 0.8};
    case EFoodShape::kFish:
      return {-0.18, 0, 0.7};
    case EFoodShape::kStar:
      return {0, 0, 0.7};
    default:
      return {};
  }
}

uint8_t Scaled(uint8_t value, double factor) { return static_cast<uint8_t>(std::clamp(value * factor, 0.0, 255.0)); }

}  // namespace

bool IsInsideFood(EFoodShape shape, double x, double y) {
  switch (shape) {
    case EFoodShape::kDisc:
      return Square(x) + Square(y) <= Square(0.85);
    case EFoodShape::kBun:
      return y >= -0.45 && Square(x / 0.9) + Square((y + 0.45) / 1.0) <= 1.0;
    case EFoodShape::kCapsule:
      return DistanceToBar(x, y, 0.55) <= 0.38;
    case EFoodShape::kOval:
      return Square(x / 0.92) + Square(y / 0.62) <= 1.0;
    case EFoodShape::kSlab:
      return InRoundedBox(x, y, 0.82, 0.66, 0.22);
    case EFoodShape::kTriangle:
      return y >= -0.7 && y <= 0.85 && std::abs(x) <= (0.85 - y) * 0.58;
    case EFoodShape::kCup:
      return y >= -0.85 && y <= 0.8 && std::abs(x) <= 0.42 + 0.2 * (y + 0.85) / 1.65;
    case EFoodShape::kGlass:
      return (y >= 0.0 && y <= 0.85 && Square(x / 0.55) + Square((y - 0.45) / 0.5) <= 1.0) ||
             (y >= -0.75 && y < 0.1 && std::abs(x) <= 0.08) || (y >= -0.88 && y < -0.75 && std::abs(x) <= 0.42);
    case EFoodShape::kBowl:
      return y <= 0.25 && Square(x / 0.92) + Square((y - 0.25) / 0.85) <= 1.0;
    case EFoodShape::kDrop:
      return Square(x / (0.62 - 0.18 * y)) + Square(y / 0.85) <= 1.0;
    case EFoodShape::kFish:
      return Square((x + 0.18) / 0.66) + Square(y / 0.45) <= 1.0 || (x >= 0.4 && x <= 0.92 && std::abs(y) <= (x - 0.4) * 1.1);
    case EFoodShape::kStar: {
      const double angle = std::atan2(y, x);
      return std::hypot(x, y) <= 0.62 + 0.26 * std::cos(8.0 * angle);
    }
    case EFoodShape::kButton:
      return Square(x) + Square(y) <= Square(0.9);
  }
  return false;
}

SRgbaImage PaintFood(int size, EFoodShape shape, const uint8_t (&rgb)[3], char initial) {
  SRgbaImage image(size, size);
  const double luminance = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2];
  const uint8_t ink = luminance < 120 ? 245 : 40;
  const double rimFactor = shape == EFoodShape::kButton ? 0.45 : 0.65;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int inside = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const double x = ((px + (sx + 0.5) / kSubsamples) / size) * 2.0 - 1.0;
          const double y = 1.0 - ((py + (sy + 0.5) / kSubsamples) / size) * 2.0;
          inside += IsInsideFood(shape, x, y);
        }
      }
      uint8_t* texel = image.At(px, py);
      texel[3] = static_cast<uint8_t>(255 * inside / (kSubsamples * kSubsamples));
      const double x = (px + 0.5) / size * 2.0 - 1.0;
      const double y = 1.0 - (py + 0.5) / size * 2.0;
      const bool rim = !IsInsideFood(shape, x * kRimScale, y * kRimScale);
      // A light from the upper left: a little brighter there, darker to the lower right.
      const double shade = rim ? rimFactor : 1.0 + 0.15 * (y - x) / 2.0;
      for (int channel = 0; channel < 3; ++channel) texel[channel] = Scaled(rgb[channel], shade);
    }
  }
  const char32_t letter[2] = {char32_t(std::toupper(static_cast<unsigned char>(initial))), 0};
  // At full size the capitals stand about a third of the picture high.
  const SInitialPlace place = InitialPlace(shape);
  const int pixelSize = int(std::lround(size * 15 / 32 * place.scale));
  DrawFontText(image, InitialsFont(pixelSize), letter, ink, int(std::lround(place.x * size / 2)), int(std::lround(-place.y * size / 2)));
  return image;
}
