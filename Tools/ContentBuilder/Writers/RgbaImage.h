#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture to write: texels red, green, blue, alpha, top row first.
struct SRgbaImage {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint8_t> rgba;

  SRgbaImage() = default;
  SRgbaImage(int width, int height) : nWidth(width), nHeight(height), rgba(size_t(width) * size_t(height) * 4) {}
  uint8_t* At(int x, int y) { return rgba.data() + (size_t(y) * size_t(nWidth) + size_t(x)) * 4; }
  const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * size_t(nWidth) + size_t(x)) * 4; }
};
