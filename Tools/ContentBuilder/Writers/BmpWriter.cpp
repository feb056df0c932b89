/*
 * Builds BMP files in memory. AppendHeaders writes the 14-byte file header and the 40-byte info
 * header for the given size, depth and palette. WriteBMP then converts the RGBA texels one at a
 * time through AppendTexel. WriteBMP8 instead copies the palette and its index bytes straight
 * after the headers.
 */
#include "Tools/ContentBuilder/Writers/BmpWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

const uint32_t kHeadersSize = 14 + 40;

void AppendHeaders(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t paletteCount,
                   uint32_t pixelBytes, bool negativeHeight) {
  // Pixels start after both headers and the palette's 4-byte entries, so 256 colours put them at
  // 54 + 1024 = 1078.
  const uint32_t dataOffset = kHeadersSize + paletteCount * 4;
  out.push_back('B');
  out.push_back('M');
  // The file size field counts the headers, the palette and the pixels.
  AppendU32(out, dataOffset + pixelBytes);
  AppendU32(out, 0);
  AppendU32(out, dataOffset);
  AppendU32(out, 40);
  AppendU32(out, static_cast<uint32_t>(width));
  AppendU32(out, static_cast<uint32_t>(negativeHeight ? -height : height));
  AppendU16(out, 1);
  AppendU16(out, static_cast<uint32_t>(bits));
  AppendU32(out, 0);  // no compression
  AppendU32(out, pixelBytes);
  AppendU32(out, 2835);  // 72 dots per inch
  AppendU32(out, 2835);
  AppendU32(out, paletteCount);
  AppendU32(out, 0);
}

void AppendTexel(std::vector<uint8_t>& out, const uint8_t* rgba, int bits) {
  if (bits == 16) {
    // Keeps the top five bits of each channel, with red highest and alpha dropped: (255, 128, 0)
    // gives 31 << 10 | 16 << 5 = 0x7E00.
    AppendU16(out, (rgba[0] >> 3) << 10 | (rgba[1] >> 3) << 5 | rgba[2] >> 3);
    return;
  }
  // BMP stores blue first; 24-bit output takes only the first three bytes of this order, which
  // drops alpha.
  const uint8_t bgra[4] = {rgba[2], rgba[1], rgba[0], rgba[3]};
  AppendBytes(out, bgra, bits / 8);
}

}  // namespace

std::vector<uint8_t> WriteBMP(const SRgbaImage& image, const SBmpOptions& options) {
  const uint32_t texels = static_cast<uint32_t>(image.nWidth * image.nHeight);
  std::vector<uint8_t> out;
  AppendHeaders(out, image.nWidth, image.nHeight, options.nBits, 0, texels * options.nBits / 8,
                options.bNegativeHeight);
  for (uint32_t i = 0; i < texels; ++i) AppendTexel(out, image.rgba.data() + i * 4, options.nBits);
  return out;
}

std::vector<uint8_t> WriteBMP8(int width, int height, const std::vector<uint8_t>& indices,
                               const std::vector<uint32_t>& palette, bool negativeHeight) {
  std::vector<uint8_t> out;
  AppendHeaders(out, width, height, 8, static_cast<uint32_t>(palette.size()), static_cast<uint32_t>(indices.size()),
                negativeHeight);
  for (uint32_t colour : palette) AppendU32(out, colour);
  AppendBytes(out, indices.data(), indices.size());
  return out;
}
