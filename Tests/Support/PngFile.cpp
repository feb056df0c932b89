/*
 * Builds a whole PNG in memory and writes it at once: signature, IHDR header, one IDAT chunk and
 * an empty IEND, each framed by PutChunk. The pixels become filtered rows in Scanlines and an
 * uncompressed zlib stream in Stored, so no compression library is needed.
 */
#include "Support/PngFile.h"

#include <array>
#include <fstream>

namespace {

// The table for the CRC that ends every PNG chunk has one entry per byte value and is built once,
// before any file is written.
const std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t Crc(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(value >> shift));
}

// The length counts the data only, while the CRC covers the four type bytes and the data, hence
// the combined copy.
void PutChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(file, uint32_t(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  file.insert(file.end(), typed.begin(), typed.end());
  PutBigEndian(file, Crc(typed));
}

// Each row behind its filter byte 0 (none), red, green, blue.
std::vector<uint8_t> Scanlines(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rows;
  // A row is one filter byte plus three per pixel, so width 2 gives 7 bytes. pixels must hold
  // width * height entries, and the top byte of each is dropped.
  rows.reserve(size_t(height) * (size_t(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[size_t(y) * width + x];
      rows.insert(rows.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    }
  }
  return rows;
}

// A zlib stream of stored blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  const size_t kBlock = 65535;
  std::vector<uint8_t> stream = {0x78, 0x01};
  // A stored block holds at most 65535 bytes, so 70000 raw bytes give a block of 65535 and then a
  // last one of 4465. The start == 0 test still emits one empty last block for empty input.
  for (size_t start = 0; start < raw.size() || start == 0; start += kBlock) {
    const size_t length = std::min(kBlock, raw.size() - start);
    const bool last = start + length >= raw.size();
    stream.insert(stream.end(),
                  {uint8_t(last), uint8_t(length), uint8_t(length >> 8), uint8_t(~length), uint8_t(~length >> 8)});
    stream.insert(stream.end(), raw.begin() + long(start), raw.begin() + long(start + length));
    if (last) break;
  }
  // The stream ends with the Adler-32 sum of the raw bytes, big-endian.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(stream, b << 16 | a);
  return stream;
}

}  // namespace

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  // These bytes mean eight bits per channel, RGB without alpha and no interlacing, which matches
  // the three bytes a pixel that Scanlines writes.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", Stored(Scanlines(width, height, pixels)));
  PutChunk(file, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  // False when the file could not be opened or the write failed.
  return bool(out);
}
