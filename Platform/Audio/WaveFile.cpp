/*
 * Loads a WAVE file into memory and finds where its format and sample data lie, checking every
 * size it reads against the declared RIFF length. FindWaveLayout checks the header and then uses
 * FindChunk to walk the chunks and ReadFormat to decode "fmt ". ParseWave accepts only PCM and
 * copies the "data" body out. ReadWaveImage reads the file's bytes that the other functions take
 * as input.
 */
#include "Platform/Audio/WaveFile.h"

#include <cstring>

#include "Platform/System/FileSystem.h"

namespace Platform {

namespace {

// Little-endian. The top byte is widened to uint32_t before the shift by 24, so a byte above 127
// never lands in the sign bit of int.
uint32_t ReadU32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// A chunk's body within the RIFF chunk, found by its identifier.
bool FindChunk(const std::vector<uint8_t>& image, const char* id, size_t* offset, uint32_t* size) {
  // One past the RIFF chunk: its 8-byte header plus its stated size. FindWaveLayout has already
  // checked that this fits the image.
  const size_t end = 8 + static_cast<size_t>(ReadU32(image.data() + 4));
  for (size_t at = 12; at + 8 <= end;) {
    const uint32_t chunkSize = ReadU32(image.data() + at + 4);
    // Written as end - at - 8 rather than at + 8 + chunkSize so the sum can't overflow. The loop
    // condition keeps the subtraction from going below zero.
    if (chunkSize > end - at - 8) return false;
    if (memcmp(image.data() + at, id, 4) == 0) {
      *offset = at + 8;
      *size = chunkSize;
      return true;
    }
    // Odd-sized bodies are followed by a pad byte. A 5-byte chunk at 12 puts the next one at 12 +
    // 8 + 5 + 1 = 26.
    at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
  }
  return false;
}

// "fmt " holds at least the 16 bytes of a PCM format; other formats also name the size of
// their extra bytes, which must fit the chunk.
bool ReadFormat(const uint8_t* body, uint32_t size, WaveFormat* format) {
  if (size < 16) return false;
  *format = {ReadU16(body),
             ReadU16(body + 2),
             ReadU32(body + 4),
             ReadU32(body + 8),
             ReadU16(body + 12),
             ReadU16(body + 14),
             0};
  // PCM keeps extraSize 0 and ignores any bytes past the first 16.
  if (format->formatTag == kWaveFormatPcm) return true;
  if (size < 18) return false;
  format->extraSize = ReadU16(body + 16);
  // With size 18, an extraSize of 0 passes and an extraSize of 2 fails.
  return format->extraSize <= size - 18;
}

}  // namespace

bool FindWaveLayout(const std::vector<uint8_t>& image, WaveLayout* layout) {
  if (image.size() < 12 || memcmp(image.data(), "RIFF", 4) != 0 || memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  const uint32_t riffSize = ReadU32(image.data() + 4);
  // Fewer than 4 bytes leaves no room for "WAVE". The upper bound is what lets FindChunk read up
  // to end without leaving the image.
  if (riffSize < 4 || riffSize > image.size() - 8) return false;
  size_t formatOffset = 0;
  uint32_t formatSize = 0;
  // Each search starts again at offset 12, so "fmt " and "data" may come in either order.
  return FindChunk(image, "fmt ", &formatOffset, &formatSize) &&
         ReadFormat(image.data() + formatOffset, formatSize, &layout->format) &&
         FindChunk(image, "data", &layout->dataOffset, &layout->dataSize);
}

bool ParseWave(const std::vector<uint8_t>& image, WaveFormat* format, std::vector<uint8_t>* samples) {
  WaveLayout layout;
  if (!FindWaveLayout(image, &layout) || layout.format.formatTag != kWaveFormatPcm) return false;
  *format = layout.format;
  const uint8_t* data = image.data() + layout.dataOffset;
  samples->assign(data, data + layout.dataSize);
  return true;
}

bool ReadWaveImage(const char* path, std::vector<uint8_t>* image) {
  File* file = OpenFile(path);
  if (!file) return false;
  // The vector takes the file's size first. A short read returns false but leaves the vector at
  // that size.
  image->resize(GetFileSize(file));
  const bool complete = ReadFile(file, 0, image->data(), image->size()) == image->size();
  CloseFile(file);
  return complete;
}

}  // namespace Platform
