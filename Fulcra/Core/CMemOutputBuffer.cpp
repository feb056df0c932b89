/*
 * Copies bytes into the fixed buffer up to its capacity and advances the position by what fit.
 */
#include "Fulcra/Core/CMemOutputBuffer.h"

#include <cstring>

uint32_t CMemOutputBuffer::Write(const void* source, uint32_t count) {
  const uint32_t room = m_nCapacity - m_nPosition;
  // With 4 bytes of room, writing 10 stores 4 and returns 4.
  const uint32_t written = count < room ? count : room;
  if (written > 0) memcpy(m_pData + m_nPosition, source, written);
  m_nPosition += written;
  return written;
}
