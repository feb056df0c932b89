/*
 * Paints device pictures from a table of named shape lists and writes them as JPT textures. Paint
 * samples each of the 64 x 64 texels at 3 x 3 points and asks Covers which parts contain each
 * point. The last part listed wins, so later parts lie over earlier ones. Coverage sets alpha, and
 * the covered samples' average sets the colour. PaintDevice and MakeDemoDevices both read the same
 * kDevices table.
 */
#include "Tools/ContentBuilder/Writers/DemoDevices.h"

#include <cmath>
#include <string>

#include "Tools/ContentBuilder/Writers/JptWriter.h"

namespace {

const int kDeviceSize = 64;
// Nine samples per texel put alpha in ninths of 255, truncated: 0, 28, 56, 85, 113, 141, 170, 198,
// 226, 255.
const int kSubsamples = 3;

enum class EPart { kBox, kDisc, kRing, kBars };

// A part of a picture in coordinates -1..1 with y up: the box it fills, in its colour.
struct SPart {
  EPart m_eKind;
  double m_fLeft, m_fBottom, m_fRight, m_fTop;
  uint8_t m_aColour[3];
};

bool Covers(const SPart& part, double x, double y) {
  // Edges count as inside; distance is 1 on the ellipse inscribed in the box, whatever its
  // proportions.
  if (x < part.m_fLeft || x > part.m_fRight || y < part.m_fBottom || y > part.m_fTop) return false;
  const double cx = (part.m_fLeft + part.m_fRight) / 2, cy = (part.m_fBottom + part.m_fTop) / 2;
  const double rx = (part.m_fRight - part.m_fLeft) / 2, ry = (part.m_fTop - part.m_fBottom) / 2;
  const double distance = std::hypot((x - cx) / rx, (y - cy) / ry);
  switch (part.m_eKind) {
    case EPart::kBox:
      return true;
    case EPart::kDisc:
      return distance <= 1.0;
    case EPart::kRing:
      // A ring is the band between 0.7 and 1 of the ellipse's radii.
      return distance <= 1.0 && distance >= 0.7;
    case EPart::kBars:  // five bars across the box
      // The position across the box, scaled to 0..5, is covered where its fraction is below 0.55:
      // at 0.3 of the width, 1.5 leaves 0.5, covered; at 0.35, 1.75 leaves 0.75, a gap.
      return std::fmod((x - part.m_fLeft) / (part.m_fRight - part.m_fLeft) * 5.0, 1.0) < 0.55;
  }
  return false;
}

// The parts in order, each over the ones before it; the edges soft.
SRgbaImage Paint(const std::vector<SPart>& parts) {
  SRgbaImage image(kDeviceSize, kDeviceSize);
  for (int py = 0; py < kDeviceSize; ++py) {
    for (int px = 0; px < kDeviceSize; ++px) {
      double colour[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          // Sample centres map texels onto -1..1 with y flipped, so row 0 is the top; texel 0's
          // first sample sits at about x = -0.995.
          const double x = (px + (sx + 0.5) / kSubsamples) / kDeviceSize * 2.0 - 1.0;
          const double y = 1.0 - (py + (sy + 0.5) / kSubsamples) / kDeviceSize * 2.0;
          const SPart* top = nullptr;
          for (const SPart& part : parts) {
            if (Covers(part, x, y)) top = &part;
          }
          if (!top) continue;
          ++covered;
          for (int channel = 0; channel < 3; ++channel) colour[channel] += top->m_aColour[channel];
        }
      }
      uint8_t* texel = image.At(px, py);
      texel[3] = static_cast<uint8_t>(255 * covered / (kSubsamples * kSubsamples));
      for (int channel = 0; channel < 3; ++channel) {
        // Colour averages only the covered samples, so a soft edge keeps its part's colour instead
        // of fading to black; an uncovered texel is 0, 0, 0, 0.
        texel[channel] = covered ? static_cast<uint8_t>(colour[channel] / covered) : 0;
      }
    }
  }
  return image;
}

// Each device's parts run from back to front: the pan's handle comes first, so the outer disc
// reaching x = 0.55 hides the handle's inner end, which starts at 0.45, and the lighter inner disc
// lies over both.
const struct {
  const char* m_szName;
  std::vector<SPart> m_aParts;
} kDevices[] = {
    {"Stove",
     {{EPart::kBox, -0.95, -0.7, 0.95, 0.7, {70, 72, 80}},
      {EPart::kRing, -0.8, -0.45, -0.05, 0.45, {230, 90, 40}},
      {EPart::kRing, 0.05, -0.45, 0.8, 0.45, {230, 90, 40}}}},
    {"Pan",
     {{EPart::kBox, 0.45, -0.1, 1.0, 0.1, {60, 40, 30}},
      {EPart::kDisc, -0.95, -0.6, 0.55, 0.6, {40, 40, 44}},
      {EPart::kDisc, -0.8, -0.45, 0.4, 0.45, {75, 75, 82}}}},
    {"Grill",
     {{EPart::kBox, -0.95, -0.65, 0.95, 0.65, {45, 45, 50}},
      {EPart::kBars, -0.85, -0.55, 0.85, 0.55, {150, 150, 160}}}},
    {"Fryer",
     {{EPart::kBox, -0.95, -0.75, 0.95, 0.6, {165, 168, 176}},
      {EPart::kBox, -0.8, -0.6, 0.8, 0.4, {214, 164, 48}},
      {EPart::kBars, -0.65, -0.45, 0.65, 0.3, {80, 80, 86}},
      {EPart::kBox, 0.2, 0.4, 0.3, 0.95, {60, 60, 66}}}},
    {"Griddle",
     {{EPart::kBox, -0.95, -0.6, 0.95, 0.6, {30, 30, 34}}, {EPart::kBox, -0.85, -0.5, 0.85, 0.5, {95, 92, 90}}}},
    {"MakeCoffeeBlack",
     {{EPart::kBox, -0.6, -0.9, 0.6, 0.9, {150, 40, 40}},
      {EPart::kBox, -0.15, -0.1, 0.15, 0.3, {40, 40, 40}},
      {EPart::kDisc, -0.2, 0.5, 0.2, 0.8, {50, 30, 20}}}},
    {"MakeCoffeeWhite",
     {{EPart::kBox, -0.6, -0.9, 0.6, 0.9, {150, 40, 40}},
      {EPart::kBox, -0.15, -0.1, 0.15, 0.3, {40, 40, 40}},
      {EPart::kDisc, -0.2, 0.5, 0.2, 0.8, {235, 215, 185}}}},
    {"Oven",
     {{EPart::kBox, -0.95, -0.85, 0.95, 0.85, {180, 180, 188}},
      {EPart::kBox, -0.75, -0.65, 0.75, 0.35, {40, 30, 28}},
      {EPart::kBox, -0.6, -0.5, 0.6, 0.2, {210, 110, 40}},
      {EPart::kDisc, -0.6, 0.5, -0.35, 0.75, {60, 60, 66}},
      {EPart::kDisc, 0.35, 0.5, 0.6, 0.75, {60, 60, 66}}}},
    {"PourRedWine",
     {{EPart::kBox, -0.12, 0.3, 0.12, 0.95, {40, 70, 40}},
      {EPart::kBox, -0.35, -0.95, 0.35, 0.45, {40, 70, 40}},
      {EPart::kBox, -0.3, -0.5, 0.3, 0.1, {130, 20, 45}}}},
    {"PourWhiteWine",
     {{EPart::kBox, -0.12, 0.3, 0.12, 0.95, {90, 130, 80}},
      {EPart::kBox, -0.35, -0.95, 0.35, 0.45, {90, 130, 80}},
      {EPart::kBox, -0.3, -0.5, 0.3, 0.1, {235, 220, 130}}}},
};

}  // namespace

SRgbaImage PaintDevice(const std::string& name) {
  for (const auto& device : kDevices) {
    if (name == device.m_szName) return Paint(device.m_aParts);
  }
  // An unknown name paints an empty list, so every texel is clear.
  return Paint({});
}

std::vector<SArchiveFile> MakeDemoDevices() {
  std::vector<SArchiveFile> files;
  for (const auto& device : kDevices) {
    files.push_back({std::string("Textures/Device_") + device.m_szName + ".jpt", WriteJPT(Paint(device.m_aParts))});
  }
  return files;
}
