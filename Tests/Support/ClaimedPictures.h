#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small pictures made by the content writers whose headers claim other sides: what a file
// that claims a huge picture looks like to each picture reader, a few hundred bytes long.

// A DCTZ of 16 x 16 (sides at 6, 16-bit).
std::vector<uint8_t> DctzClaiming(uint16_t width, uint16_t height);
// An MPT of version 1.00 with one 2 x 2 entry (sides at 16, 32-bit).
std::vector<uint8_t> MptClaiming(uint32_t width, uint32_t height);
// An 8-bit and a 32-bit BMP of 4 x 2 (sides at 18, 32-bit).
std::vector<uint8_t> Bmp8Claiming(uint32_t width, uint32_t height);
std::vector<uint8_t> Bmp32Claiming(uint32_t width, uint32_t height);
// A JPEG of 16 x 16 whose frame header claims the sides.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height);
// A font of one glyph whose page claims the sides, with coverage for that many texels.
std::vector<uint8_t> FontPageClaiming(uint16_t width, uint16_t height, size_t coveredTexels = 64);
