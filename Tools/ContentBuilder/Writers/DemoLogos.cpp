/*
 * Paints a 256 x 256 splash and encodes it three times: as JPEG for two band colourings and as MPT
 * for a grey band. Each texel takes the first layer that covers it, in this order: the band below
 * 80% of the height, then the pan or its handle, then the plate, and otherwise the ground.
 */
#include "Tools/ContentBuilder/Writers/DemoLogos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

const int kLogoSize = 256;

using Colour = std::array<uint8_t, 3>;

void Put(SRgbaImage& image, int x, int y, const Colour& colour) {
  uint8_t* texel = image.At(x, y);
  texel[0] = colour[0];
  texel[1] = colour[1];
  texel[2] = colour[2];
  texel[3] = 255;
}

// A warm ground, a white plate with a rim, a dark pan with its handle to the right, and
// the band's colours in stripes across the bottom fifth.
SRgbaImage PaintSplash(const std::vector<Colour>& band) {
  SRgbaImage image(kLogoSize, kLogoSize);
  // bandTop is 204.8, so the band starts at row 204.
  const float centre = kLogoSize / 2.0f, bandTop = kLogoSize * 0.8f;
  for (int y = 0; y < kLogoSize; ++y) {
    for (int x = 0; x < kLogoSize; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // The plate and pan centres sit at row 108.8. The plate's radius is 92.16, and the pan's is
      // 51.2 with its centre 12 texels to the left.
      const float plate = std::hypot(px - centre, py - centre * 0.85f) / (kLogoSize * 0.36f);
      const float pan = std::hypot(px - centre + 12.0f, py - centre * 0.85f) / (kLogoSize * 0.2f);
      const bool handle = px > centre + 35.0f && px < centre + 95.0f && std::fabs(py - centre * 0.85f) < 6.0f;
      if (py >= bandTop) {
        // With three colours over the band's 51.2 rows, each stripe is about 17 rows. The min
        // keeps the last row from indexing one past the end.
        const size_t stripe = size_t((py - bandTop) / (kLogoSize - bandTop) * float(band.size()));
        Put(image, x, y, band[std::min(stripe, band.size() - 1)]);
      } else if (pan < 1.0f || handle) {
        // The pan's outer tenth is a lighter grey ring.
        Put(image, x, y, pan > 0.9f ? Colour{70, 70, 75} : Colour{40, 40, 45});
      } else if (plate < 1.0f) {
        Put(image, x, y, plate > 0.92f ? Colour{205, 200, 190} : Colour{250, 248, 240});
      } else {
        // The ground darkens by 1 every 8 rows: 235, 150 at row 0 and 210, 125 at row 203.
        Put(image, x, y, {uint8_t(235 - y / 8), uint8_t(150 - y / 8), 60});
      }
    }
  }
  return image;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoLogos() {
  return {
      {"Logos/SplashEN.jpg", WriteJPEG(PaintSplash({{200, 30, 45}, {250, 250, 250}, {20, 40, 120}}))},
      {"Logos/SplashDE.jpg", WriteJPEG(PaintSplash({{10, 10, 10}, {210, 0, 0}, {255, 205, 0}}))},
      {"Logos/Splash.mpt", WriteMPT(PaintSplash({{120, 120, 120}, {240, 240, 240}}))},
  };
}
