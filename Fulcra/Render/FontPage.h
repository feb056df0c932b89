#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels of a font's page, red, green, blue, alpha, top row first.

// From the 32-bit BMP beside the font, which must have the font's page size; anything else
// is fatal.
std::vector<uint8_t> DecodeFontPageBMP(const uint8_t* data, size_t size, const char* path, uint32_t width,
                                       uint32_t height);

// From the font file's coverage nibbles: white, with alpha nibble x 17. Pixels the coverage
// doesn't reach (the last one of an odd-sized page) stay clear.
std::vector<uint8_t> ExpandFontCoverage(const std::vector<uint8_t>& coverage, uint32_t width, uint32_t height);
