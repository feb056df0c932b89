/*
 * Packs bits into a pending byte, most significant first, and writes each full byte to the memory
 * buffer.
 */
#include "Fulcra/Core/CBitWriter.h"

#include "Fulcra/Core/CMemOutputBuffer.h"

void CBitWriter::WriteBit(bool bit) {
  // A mask of 0 means the byte already holds eight bits, so it is written out before the new bit.
  if (m_nMask < 1) Flush();
  if (bit) m_nByte |= static_cast<uint8_t>(m_nMask);
  m_nMask >>= 1;
}

void CBitWriter::WriteByte(uint8_t byte) {
  for (int bit = 7; bit >= 0; --bit) WriteBit(byte >> bit & 1);
}

void CBitWriter::WriteBytes(const void* source, uint32_t count) {
  const uint8_t* bytes = static_cast<const uint8_t*>(source);
  for (uint32_t i = 0; i < count; ++i) WriteByte(bytes[i]);
}

void CBitWriter::Flush() {
  // Nothing is pending when no bit was written since the last flush, so an empty byte is never
  // emitted.
  if (m_nMask == kFirstBit) return;
  m_Target.Write(&m_nByte, 1);
  m_nByte = 0;
  m_nMask = kFirstBit;
}
