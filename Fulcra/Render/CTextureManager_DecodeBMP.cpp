// BMP textures of 8 (paletted), 16 (5-5-5), 24 and 32 bits. The engine reads rows in
// stored order, unpadded: the first stored row is the top row whatever the height's sign.
#include <cstdlib>
#include <cstring>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/TexelFormats.h"
#include "Fulcra/Render/TextureFiles.h"

namespace {

// A 14-byte file header plus a 40-byte info header; the offsets read below (10, 18, 22, 28, 46)
// all lie inside these 54 bytes.
const size_t kHeadersSize = 14 + 40;
const uint32_t kPaletteSize = 256;

struct SBmpHeader {
  uint32_t nDataOffset;
  int32_t nWidth;
  int64_t nHeight;  // absolute value
  uint16_t nBits;
  uint32_t nColoursUsed;
};

SBmpHeader ReadHeader(const uint8_t* data, size_t size, const char* path) {
  if (size < kHeadersSize) FATAL("%s: BMP headers don't fit the file", path);
  SBmpHeader header;
  header.nDataOffset = ReadU32LE(data + 10);
  header.nWidth = ReadS32LE(data + 18);
  // Taken through int64 so the most negative height stays positive: -2147483648 becomes
  // 2147483648, which the size check in DecodeBMP rejects as over INT32_MAX.
  header.nHeight = std::llabs(int64_t{ReadS32LE(data + 22)});
  header.nBits = ReadU16LE(data + 28);
  header.nColoursUsed = ReadU32LE(data + 46);
  return header;
}

// The palette follows the headers; when no entry has alpha, all of them are opaque.
void ReadPalette(const uint8_t* data, size_t size, uint32_t count, uint32_t palette[256], const char* path) {
  // A colour count of zero means a full 256-entry palette.
  if (count == 0) count = kPaletteSize;
  if (count > kPaletteSize) FATAL("%s: BMP palette of %u entries (256 at most)", path, count);
  // The palette is read right after the 54 header bytes.
  if (size - kHeadersSize < count * 4) FATAL("%s: BMP palette doesn't fit the file", path);
  memset(palette, 0, kPaletteSize * 4);
  memcpy(palette, data + kHeadersSize, count * 4);
  bool anyAlpha = false;
  // If every entry's top byte is 0, each gets 0xFF so the texture isn't fully transparent.
  for (uint32_t i = 0; i < count; ++i) anyAlpha = anyAlpha || (palette[i] >> 24) != 0;
  if (!anyAlpha) {
    for (uint32_t i = 0; i < count; ++i) palette[i] |= 0xFF000000u;
  }
}

void ConvertRows(const SBmpHeader& header, const uint8_t* data, size_t size, uint8_t* out, const char* path) {
  const size_t texels = size_t(header.nWidth) * size_t(header.nHeight);
  const uint8_t* source = data + header.nDataOffset;
  switch (header.nBits) {
    case 8: {
      uint32_t palette[kPaletteSize];
      ReadPalette(data, size, header.nColoursUsed, palette, path);
      ExpandPalette(out, source, texels, palette);
      break;
    }
    case 16: {
      // 5-5-5 widened to 5-6-5 with green's low bit clear.
      std::vector<uint16_t> values(texels);
      for (size_t i = 0; i < texels; ++i) {
        const uint16_t v = ReadU16LE(source + i * 2);
        // Red and green move up one bit: white 0x7FFF gives 0x7FE0 * 2 + 0x1F = 0xFFDF.
        values[i] = static_cast<uint16_t>((v & 0xFFE0) * 2 + (v & 0x1F));
      }
      ExpandRGB565(out, values.data(), texels);
      break;
    }
    case 24:
      for (size_t i = 0; i < texels; ++i) {
        // The stored blue, green, red bytes are kept in order, and alpha is set to 255.
        memcpy(out + i * 4, source + i * 3, 3);
        out[i * 4 + 3] = 255;
      }
      break;
    default:
      // Only 32 bits reaches this case; those texels are copied whole, alpha included.
      memcpy(out, source, texels * 4);
  }
}

}  // namespace

std::optional<STextureImage> DecodeBMP(const uint8_t* data, size_t size, const char* path) {
  // Returns nullopt rather than failing, which lets ReadByExtension fall back to ".MPT".
  if (size < 2 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const SBmpHeader header = ReadHeader(data, size, path);
  if (header.nBits != 8 && header.nBits != 16 && header.nBits != 24 && header.nBits != 32) return std::nullopt;
  if (header.nWidth > 0) CheckPictureBudget(path, uint32_t(header.nWidth), uint64_t(header.nHeight));
  const uint64_t rowBytes = uint64_t(header.nBits / 8) * uint32_t(header.nWidth);
  // Dividing instead of multiplying can't overflow. For example, 100 wide at 24 bits is 300 bytes
  // a row, so 10 rows need 3000 bytes after the data offset.
  if (header.nWidth <= 0 || header.nHeight == 0 || header.nHeight > INT32_MAX || header.nDataOffset > size ||
      rowBytes > (size - header.nDataOffset) / uint64_t(header.nHeight)) {
    FATAL("%s: BMP of %dx%lld doesn't fit the file", path, header.nWidth, static_cast<long long>(header.nHeight));
  }
  STextureImage image;
  image.nWidth = header.nWidth;
  image.nHeight = static_cast<int32_t>(header.nHeight);
  image.pixels.resize(size_t(header.nWidth) * size_t(header.nHeight) * 4);
  ConvertRows(header, data, size, image.pixels.data(), path);
  return image;
}
