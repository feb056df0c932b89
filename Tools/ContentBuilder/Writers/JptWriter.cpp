/*
 * Packs a colour JPEG stream and an alpha JPEG stream into one JPT container: a 24-byte header of
 * tag, version, header size and the offset and length of each stream, followed by the two streams
 * back to back.
 */
#include "Tools/ContentBuilder/Writers/JptWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

namespace {
// 24 is the 4-byte tag plus five 32-bit words.
const uint32_t kHeaderSize = 24;
const uint32_t kVersion = 1;
}  // namespace

std::vector<uint8_t> WriteJPT(const std::vector<uint8_t>& colourStream, const std::vector<uint8_t>& alphaStream) {
  std::vector<uint8_t> out;
  AppendTag(out, "JPT ");
  AppendU32(out, kVersion);
  AppendU32(out, kHeaderSize);
  AppendU32(out, uint32_t(colourStream.size()));
  // The alpha stream follows the colour stream directly. For example, a 1000-byte colour stream
  // puts the alpha at offset 1024.
  AppendU32(out, kHeaderSize + uint32_t(colourStream.size()));
  AppendU32(out, uint32_t(alphaStream.size()));
  AppendBytes(out, colourStream.data(), colourStream.size());
  AppendBytes(out, alphaStream.data(), alphaStream.size());
  return out;
}

std::vector<uint8_t> WriteJPT(const SRgbaImage& image, int quality) {
  SJpegOptions options;
  options.nQuality = quality;
  return WriteJPT(WriteJPEG(image, options), WriteAlphaJPEG(image, quality));
}
