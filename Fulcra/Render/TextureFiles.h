#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A decoded texture file: texels in the device's order B, G, R, A, top row first.
struct STextureImage {
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  std::vector<uint8_t> pixels;
};

// Readers of the engine's texture files, each over one whole file in memory; the path only
// names the file in messages. Anything damaged is fatal. A DCTZ file always gives a texture;
// an MPT without an "RGBA" entry, and a file that is not a BMP or has a bit count other than
// 8, 16, 24 or 32, give none.
STextureImage DecodeDCTZ(const uint8_t* data, size_t size, const char* path);
std::optional<STextureImage> DecodeMPT(const uint8_t* data, size_t size, const char* path);
std::optional<STextureImage> DecodeBMP(const uint8_t* data, size_t size, const char* path);
