#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// How a JPEG file is written. Only the default layout (three colour components, baseline
// Huffman coding) is what texture readers take; the others are for tests of refusal.
struct SJpegOptions {
  enum EColours { kRgb, kGrey, kCmyk };
  int nQuality = 90;  // 1..100
  EColours eColours = kRgb;
  bool bProgressive = false;
  bool bArithmetic = false;
};

// The picture's colours, its alpha left out. Grey writes each texel's luma; CMYK the
// complements of red, green and blue, with no black.
std::vector<uint8_t> WriteJPEG(const SRgbaImage& image, const SJpegOptions& options = {});
// The picture's alpha as a grey level in three colour components (R = G = B = alpha).
std::vector<uint8_t> WriteAlphaJPEG(const SRgbaImage& image, int quality = 90);
