#pragma once

#include <cstdint>

class IInputStream;

// Reads bits most significant first from a stream; past its end every bit is 0.
class CBitReader {
 public:
  explicit CBitReader(IInputStream& source) : m_Source(source) {}

  // Starts again from the beginning of the source.
  void Reset();
  bool ReadBit();
  uint8_t ReadByte();
  void ReadBytes(void* destination, uint32_t count);

 private:
  IInputStream& m_Source;
  int m_nMask = -1;
  uint8_t m_nByte = 0;
};
