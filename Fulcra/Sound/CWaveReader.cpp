/*
 * Holds a whole WAVE image in memory and serves its data chunk in order from a read offset;
 * opening parses the layout once.
 */
#include "Fulcra/Sound/CWaveReader.h"

#include <algorithm>
#include <cstring>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/WaveFile.h"

bool CWaveReader::Open(const char* path) {
  std::vector<uint8_t> image;
  if (!ReadWaveFile(path, &image)) return false;
  if (OpenMemory(std::move(image))) return true;
  REPORT("%s: no RIFF WAVE file with a whole format and data chunk; it plays silent", path);
  return false;
}

bool CWaveReader::OpenMemory(std::vector<uint8_t> image) {
  m_Image = std::move(image);
  // Zeroed first, so after a failed parse GetSize is 0 and Read copies nothing.
  m_nDataSize = m_nReadOffset = 0;
  Platform::WaveLayout layout;
  if (!Platform::FindWaveLayout(m_Image, &layout)) return false;
  m_Format = layout.format;
  m_nDataOffset = static_cast<uint32_t>(layout.dataOffset);
  m_nDataSize = layout.dataSize;
  return true;
}

uint32_t CWaveReader::Read(uint8_t* destination, uint32_t size) {
  // With 100 data bytes, an offset of 90 and a size of 32, ten bytes are copied.
  const uint32_t count = std::min(size, m_nDataSize - m_nReadOffset);
  memcpy(destination, m_Image.data() + m_nDataOffset + m_nReadOffset, count);
  m_nReadOffset += count;
  return count;
}
