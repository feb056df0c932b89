/*
 * Unpacks the source's bytes into bits, most significant first, fetching a new byte once the mask
 * runs out, and builds bytes back from eight bits each.
 */
#include "Fulcra/Core/CBitReader.h"

#include "Fulcra/Core/IInputStream.h"

void CBitReader::Reset() {
  // A mask of -1 makes the next ReadBit fetch a fresh byte.
  m_nMask = -1;
  m_Source.Rewind();
}

bool CBitReader::ReadBit() {
  if (m_nMask < 1) {
    m_nMask = 0x80;
    // Cleared first so that a read failing at the end yields zero bits.
    m_nByte = 0;
    m_Source.Read(&m_nByte, 1);
  }
  const bool bit = m_nByte & m_nMask;
  // After the last bit, 0x01, the mask becomes 0, which triggers the next fetch.
  m_nMask >>= 1;
  return bit;
}

uint8_t CBitReader::ReadByte() {
  uint8_t byte = 0;
  for (int bit = 0; bit < 8; ++bit) byte = static_cast<uint8_t>(byte << 1 | ReadBit());
  return byte;
}

void CBitReader::ReadBytes(void* destination, uint32_t count) {
  uint8_t* bytes = static_cast<uint8_t*>(destination);
  for (uint32_t i = 0; i < count; ++i) bytes[i] = ReadByte();
}
