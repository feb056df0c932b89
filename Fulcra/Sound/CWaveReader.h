#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Platform/Audio/AudioTypes.h"

// Reads the format and the samples of a RIFF WAVE file held in memory: read through the
// file system in archive mode, from the disk file below the root directory otherwise.
// Every chunk size is checked against the file, and reads never pass the data chunk.
class CWaveReader : public CMemWatch {
 public:
  // False when the file is missing (fatal in archive mode) or isn't a usable WAVE file,
  // which is reported naming it.
  bool Open(const char* path);
  // Parses an image already in memory.
  bool OpenMemory(std::vector<uint8_t> image);

  const Platform::WaveFormat& GetFormat() const { return m_Format; }
  uint32_t GetSize() const { return m_nDataSize; }

  void ResetFile() { m_nReadOffset = 0; }
  // Copies up to size bytes of the data from the read position; returns the count.
  uint32_t Read(uint8_t* destination, uint32_t size);

 private:
  std::vector<uint8_t> m_Image;
  Platform::WaveFormat m_Format = {};
  uint32_t m_nDataOffset = 0;
  uint32_t m_nDataSize = 0;
  uint32_t m_nReadOffset = 0;
};
