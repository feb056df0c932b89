#pragma once

#include <cstdint>

class CMemOutputBuffer;

// Writes bits most significant first. A byte reaches the target once the next bit
// needs room, or on Flush, which ends the last byte with zero bits.
class CBitWriter {
 public:
  explicit CBitWriter(CMemOutputBuffer& target) : m_Target(target) {}

  void WriteBit(bool bit);
  void WriteByte(uint8_t byte);
  void WriteBytes(const void* source, uint32_t count);
  void Flush();

 private:
  static const int kFirstBit = 0x80;

  CMemOutputBuffer& m_Target;
  int m_nMask = kFirstBit;
  uint8_t m_nByte = 0;
};
