#pragma once

#include <cstdint>

// The device layer's vertex: 24 bytes, position, an A8R8G8B8 colour (bytes B, G, R, A in
// memory) and texture coordinates. The render-state cache, the batches, the fonts and the
// particles all draw with it.
struct SDeviceVertex {
  float x;
  float y;
  float z;
  uint32_t nColor;
  float u;
  float v;
};
static_assert(sizeof(SDeviceVertex) == 24);

// Colour arguments of the 2D drawing calls use 128 as full intensity; vertices store twice
// the value, 255 from 128 upward.
inline uint8_t DoubleColorByte(uint8_t value) { return value < 128 ? static_cast<uint8_t>(value * 2) : 255; }

// Colour bytes as the drawing calls take them: red, green, blue, alpha.
struct SColorBytes {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t alpha;
};

inline uint32_t PackDoubledColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  return uint32_t{DoubleColorByte(alpha)} << 24 | uint32_t{DoubleColorByte(red)} << 16 |
         uint32_t{DoubleColorByte(green)} << 8 | DoubleColorByte(blue);
}

inline uint32_t PackDoubledColor(const SColorBytes& color) {
  return PackDoubledColor(color.red, color.green, color.blue, color.alpha);
}
