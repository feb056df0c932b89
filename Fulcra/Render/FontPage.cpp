/*
 * Produces a font page's pixels as top-down RGBA. One path reads the 32-bit BMP beside the font,
 * checks its header against the font's page size, then flips its rows and swaps red and blue. The
 * other expands the font file's 4-bit coverage into white pixels that carry the coverage as alpha.
 */
#include "Fulcra/Render/FontPage.h"

#include <cstring>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/TexelFormats.h"

namespace {

// The fields read below, at offsets 10 (pixel data), 18 (width), 22 (height) and 28 (bit count),
// all lie within these bytes.
const size_t kPageHeaderSize = 30;  // "BM" up to the bit count

// Stored rows go bottom-up and B, G, R, A: turned top-down and R, G, B, A.
void FlipAndSwap(const uint8_t* stored, uint32_t width, uint32_t height, uint8_t* out) {
  const size_t rowBytes = size_t(width) * 4;
  for (uint32_t row = 0; row < height; ++row) {
    // Output row r comes from stored row height - 1 - r. With a height of 4, output row 0 reads
    // stored row 3.
    const uint8_t* source = stored + (height - 1 - row) * rowBytes;
    uint8_t* target = out + row * rowBytes;
    CopySwappingRedBlue(target, source, width);
  }
}

}  // namespace

std::vector<uint8_t> DecodeFontPageBMP(const uint8_t* data, size_t size, const char* path, uint32_t width,
                                       uint32_t height) {
  if (size < 2 || data[0] != 'B' || data[1] != 'M') FATAL("%s Not a BMP", path);
  if (size < kPageHeaderSize) FATAL("%s: BMP header doesn't fit the file", path);
  const uint32_t dataOffset = ReadU32LE(data + 10);
  const uint32_t bmpWidth = ReadU32LE(data + 18);
  const uint32_t bmpHeight = ReadU32LE(data + 22);
  const uint16_t bits = ReadU16LE(data + 28);
  if (bmpWidth != width)
    FATAL("BMP %s width doesn't match font %d!=%d", path, static_cast<int>(bmpWidth), static_cast<int>(width));
  // The height is compared unsigned, so a top-down BMP, which stores a negative height, fails
  // here.
  if (bmpHeight != height) {
    FATAL("BMP %s height doesn't match font %d!=%d", path, static_cast<int>(bmpHeight), static_cast<int>(height));
  }
  if (bits != 32) FATAL("%s is %d bits: Only 32-bit RGBA bitmaps are accepted", path, bits);
  const size_t pixelBytes = size_t(width) * height * 4;
  // The offset is tested first so that size - dataOffset can't wrap.
  if (dataOffset > size || pixelBytes > size - dataOffset) FATAL("%s: BMP pixels don't fit the file", path);
  std::vector<uint8_t> rgba(pixelBytes);
  FlipAndSwap(data + dataOffset, width, height, rgba.data());
  return rgba;
}

std::vector<uint8_t> ExpandFontCoverage(const std::vector<uint8_t>& coverage, uint32_t width, uint32_t height) {
  const size_t pixels = size_t(width) * height;
  std::vector<uint8_t> rgba(pixels * 4, 0);
  for (size_t i = 0; i < pixels && i / 2 < coverage.size(); ++i) {
    const uint8_t nibble = i % 2 ? coverage[i / 2] >> 4 : coverage[i / 2] & 0x0F;
    memset(&rgba[i * 4], 255, 3);
    // Multiplying by 17 maps 0..15 onto 0..255: 15 gives 255 and 8 gives 136.
    rgba[i * 4 + 3] = static_cast<uint8_t>(nibble * 17);
  }
  return rgba;
}
