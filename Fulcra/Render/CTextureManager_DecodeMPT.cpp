// MPT textures: a table of tagged entries; the "RGBA" entry holds the size and raw
// red, green, blue, alpha texels, top row first.
#include <cstring>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/TexelFormats.h"
#include "Fulcra/Render/TextureFiles.h"

namespace {

const size_t kMptHeaderSize = 8;
const size_t kEntrySize = 8;

// Version 0x0101 puts an extra 4-byte word after width and height, so the texels start 12 bytes in
// rather than 8.
STextureImage ReadImage(const uint8_t* data, size_t size, size_t offset, bool extraWord, const char* path) {
  const size_t sizeFields = extraWord ? 12 : 8;
  if (offset > size || size - offset < sizeFields) FATAL("%s: MPT image offset %zu doesn't fit the file", path, offset);
  const uint32_t w = ReadU32LE(data + offset), h = ReadU32LE(data + offset + 4);
  CheckPictureBudget(path, w, h);
  // The room left after the size fields, counted in 4-byte texels.
  const size_t room = (size - offset - sizeFields) / 4;
  // The product is taken in 64 bits so a large width times height can't wrap.
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX || uint64_t{w} * h > room) {
    FATAL("%s: MPT image of %ux%u doesn't fit the file", path, w, h);
  }
  STextureImage image;
  image.nWidth = static_cast<int32_t>(w);
  image.nHeight = static_cast<int32_t>(h);
  image.pixels.resize(size_t{w} * h * 4);
  // The stored RGBA is swapped to BGRA on copy.
  CopySwappingRedBlue(image.pixels.data(), data + offset + sizeFields, size_t{w} * h);
  return image;
}

}  // namespace

std::optional<STextureImage> DecodeMPT(const uint8_t* data, size_t size, const char* path) {
  // Unlike BMP, wrong magic here is fatal, not nullopt.
  if (size < 4 || memcmp(data, "MPT ", 4) != 0) FATAL("%s: Not a MPT", path);
  if (size < kMptHeaderSize) FATAL("%s: damaged MPT header", path);
  const uint16_t version = ReadU16LE(data + 4);
  if (version != 0x0100 && version != 0x0101) FATAL("%s: Unsupported version", path);
  const size_t count = ReadU16LE(data + 6);
  // Each entry is a 4-byte tag and a 4-byte offset; a 40-byte file holds at most (40 - 8) / 8 = 4
  // entries.
  if (count > (size - kMptHeaderSize) / kEntrySize)
    FATAL("%s: MPT entry table of %zu entries doesn't fit the file", path, count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + kMptHeaderSize + i * kEntrySize;
    // The first "RGBA" entry wins; with none, the result is nullopt.
    if (memcmp(entry, "RGBA", 4) == 0) return ReadImage(data, size, ReadU32LE(entry + 4), version == 0x0101, path);
  }
  return std::nullopt;
}
