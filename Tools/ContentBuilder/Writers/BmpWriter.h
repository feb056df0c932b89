#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// BMP files as the engine reads them: rows in stored order top row first, unpadded (so
// standard only where a row is a multiple of 4 bytes). A negative height marks the rows
// as top-down for other programs; the engine reads both signs the same way.
struct SBmpOptions {
  int nBits = 32;  // 16 (5-5-5), 24 or 32
  bool bNegativeHeight = true;
};

std::vector<uint8_t> WriteBMP(const SRgbaImage& image, const SBmpOptions& options = {});

// An 8-bit BMP: one palette index per texel; the palette holds B, G, R, A entries
// (at most 256; written as colours-used).
std::vector<uint8_t> WriteBMP8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, bool negativeHeight = true);
