#include "Fulcra/Sound/CWaveReader.h"

#include <algorithm>
#include <cstring>

#include "Fulcra/Sound/dsutil.h"

namespace {

uint32_t ReadU32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

}  // namespace

bool CWaveReader::Open(const char* path) {
  std::vector<uint8_t> image;
  return ReadWaveFile(path, &image) && OpenMemory(std::move(image));
}

// RIFF "WAVE", its "fmt " chunk of at least 16 bytes, then its "data" chunk.
bool CWaveReader::OpenMemory(std::vector<uint8_t> image) {
  m_Image = std::move(image);
  m_nDataSize = m_nReadOffset = 0;
  if (m_Image.size() < 12 || memcmp(m_Image.data(), "RIFF", 4) != 0 || memcmp(m_Image.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  m_Riff = {12, ReadU32(m_Image.data() + 4) - 4};
  if (ReadU32(m_Image.data() + 4) < 4 || m_Riff.size > m_Image.size() - 12) return false;
  Chunk format, data;
  if (!FindChunk("fmt ", &format) || !ReadFormat(format) || !FindChunk("data", &data)) return false;
  m_nDataOffset = data.offset;
  m_nDataSize = data.size;
  return true;
}

bool CWaveReader::FindChunk(const char* id, Chunk* chunk) const {
  const uint64_t end = static_cast<uint64_t>(m_Riff.offset) + m_Riff.size;
  uint64_t at = m_Riff.offset;
  while (at + 8 <= end) {
    const uint32_t size = ReadU32(m_Image.data() + at + 4);
    if (size > end - at - 8) return false;
    if (memcmp(m_Image.data() + at, id, 4) == 0) {
      *chunk = {static_cast<uint32_t>(at + 8), size};
      return true;
    }
    at += 8 + static_cast<uint64_t>(size) + (size & 1);
  }
  return false;
}

bool CWaveReader::ReadFormat(const Chunk& chunk) {
  if (chunk.size < 16) return false;
  const uint8_t* body = m_Image.data() + chunk.offset;
  m_Format = {ReadU16(body),     ReadU16(body + 2),  ReadU32(body + 4), ReadU32(body + 8),
              ReadU16(body + 12), ReadU16(body + 14), 0};
  m_ExtraBytes.clear();
  if (m_Format.formatTag == Platform::kWaveFormatPcm) return true;
  if (chunk.size < 18) return false;
  m_Format.extraSize = ReadU16(body + 16);
  if (m_Format.extraSize > chunk.size - 18) return false;
  m_ExtraBytes.assign(body + 18, body + 18 + m_Format.extraSize);
  return true;
}

uint32_t CWaveReader::Read(uint8_t* destination, uint32_t size) {
  const uint32_t count = std::min(size, m_nDataSize - m_nReadOffset);
  memcpy(destination, m_Image.data() + m_nDataOffset + m_nReadOffset, count);
  m_nReadOffset += count;
  return count;
}
