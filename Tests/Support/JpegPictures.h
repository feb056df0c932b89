#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

struct TextureRecord;

// Pictures for the JPEG texture tests: areas of one colour, aligned to JPEG's 16-texel
// blocks, which decode within one level of what was written at quality 100.
using SColour = std::array<uint8_t, 4>;  // R, G, B, A
const int kExactQuality = 100;

SRgbaImage FlatPicture(int width, int height, SColour colour);
// The rows above `split` in one colour, the others in another.
SRgbaImage SplitPicture(int width, int height, int split, SColour top, SColour bottom);

// Whether each byte of the texel is within one level of the expected one.
bool Near(const uint8_t* texel, std::array<uint8_t, 4> expected);
// Texel (x, y) of a B, G, R, A buffer, y counted in memory rows.
inline const uint8_t* TexelAt(const uint8_t* texels, int width, int x, int y) {
  return texels + (size_t(y) * width + x) * 4;
}

// The texels a texture keeps beside its device texture (B, G, R, A; memory row 0 is v 0).
const uint8_t* KeptTexels(TextureRecord* texture);
