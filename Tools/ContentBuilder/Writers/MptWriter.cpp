/*
 * Writes an MPT texture in one pass: an 8-byte header (tag, version, entry count), then a table of
 * 8-byte tag/offset pairs for the leading entries plus a final RGBA entry. After the table come
 * the leading entries' bytes, then the image as width, height, one extra zero word for version
 * 0x0101, and the texels.
 */
#include "Tools/ContentBuilder/Writers/MptWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

std::vector<uint8_t> WriteMPT(const SRgbaImage& image, uint16_t version, const std::vector<SMptEntry>& leading) {
  const size_t count = leading.size() + 1;
  std::vector<uint8_t> out;
  AppendTag(out, "MPT ");
  AppendU16(out, version);
  AppendU16(out, static_cast<uint32_t>(count));
  // Offsets count from the start of the file. With one leading entry of 10 bytes, count is 2, the
  // table ends at 8 + 16 = 24, that entry sits at 24 and RGBA at 34.
  size_t offset = 8 + count * 8;
  for (const SMptEntry& entry : leading) {
    AppendBytes(out, entry.tag, 4);
    AppendU32(out, static_cast<uint32_t>(offset));
    offset += entry.bytes.size();
  }
  AppendTag(out, "RGBA");
  AppendU32(out, static_cast<uint32_t>(offset));
  for (const SMptEntry& entry : leading) AppendBytes(out, entry.bytes.data(), entry.bytes.size());
  AppendU32(out, static_cast<uint32_t>(image.nWidth));
  AppendU32(out, static_cast<uint32_t>(image.nHeight));
  if (version == 0x0101) AppendU32(out, 0);
  AppendBytes(out, image.rgba.data(), image.rgba.size());
  return out;
}
