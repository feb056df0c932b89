#include "Platform/Audio/WaveFile.h"

#include <cstring>

#include "Platform/System/FileSystem.h"

namespace Platform {

namespace {

uint32_t ReadU32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

}  // namespace

bool ParseWave(const std::vector<uint8_t>& image, WaveFormat* format, std::vector<uint8_t>* samples) {
  const uint8_t* bytes = image.data();
  if (image.size() < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  const size_t end = std::min<size_t>(image.size(), 8 + static_cast<size_t>(ReadU32(bytes + 4)));
  bool haveFormat = false;
  for (size_t chunk = 12; chunk + 8 <= end;) {
    const size_t size = ReadU32(bytes + chunk + 4);
    const size_t body = chunk + 8;
    if (size > end - body) return false;
    if (memcmp(bytes + chunk, "fmt ", 4) == 0 && size >= 16) {
      *format = {ReadU16(bytes + body),      ReadU16(bytes + body + 2),  ReadU32(bytes + body + 4),
                 ReadU32(bytes + body + 8),  ReadU16(bytes + body + 12), ReadU16(bytes + body + 14), 0};
      haveFormat = format->formatTag == kWaveFormatPcm;
    } else if (memcmp(bytes + chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      samples->assign(bytes + body, bytes + body + size);
      return true;
    }
    chunk = body + size + (size & 1);
  }
  return false;
}

bool ReadWaveImage(const char* path, std::vector<uint8_t>* image) {
  File* file = OpenFile(path);
  if (!file) return false;
  image->resize(GetFileSize(file));
  const bool complete = ReadFile(file, 0, image->data(), image->size()) == image->size();
  CloseFile(file);
  return complete;
}

}  // namespace Platform
