/*
 * Converts rows of texels into 4-byte B, G, R, A texels: by swapping red and blue, by palette
 * lookup, or by widening 5-6-5 values. Count is in texels, so the destination must hold 4 bytes
 * for each.
 */
#include "Fulcra/Render/TexelFormats.h"

#include <cstring>

void CopySwappingRedBlue(uint8_t* destination, const uint8_t* source, size_t count) {
  for (size_t i = 0; i < count; ++i, destination += 4, source += 4) {
    // Saving the first byte lets destination and source be the same buffer.
    const uint8_t first = source[0];
    destination[0] = source[2];
    destination[1] = source[1];
    destination[2] = first;
    destination[3] = source[3];
  }
}

void ExpandPalette(uint8_t* destination, const uint8_t* indices, size_t count, const uint32_t palette[256]) {
  for (size_t i = 0; i < count; ++i) memcpy(destination + i * 4, &palette[indices[i]], 4);
}

void ExpandRGB565(uint8_t* destination, const uint16_t* values, size_t count) {
  for (size_t i = 0; i < count; ++i, destination += 4) {
    const unsigned red = values[i] >> 11, green = (values[i] >> 5) & 0x3F, blue = values[i] & 0x1F;
    // The top bits are repeated into the low bits so the full range is kept. For example, blue 31
    // gives 248 + 7 = 255 and 0 stays 0, and green 63 gives 252 + 3 = 255.
    destination[0] = static_cast<uint8_t>(blue * 8 + blue / 4);
    destination[1] = static_cast<uint8_t>(green * 4 + green / 16);
    destination[2] = static_cast<uint8_t>(red * 8 + red / 4);
    destination[3] = 255;
  }
}
