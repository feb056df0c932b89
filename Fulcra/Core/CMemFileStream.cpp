/*
 * Reads from and moves within the borrowed buffer, clamping every position to 0..size.
 */
#include "Fulcra/Core/CMemFileStream.h"

#include <algorithm>
#include <cstring>

uint32_t CMemFileStream::Read(void* destination, uint32_t count) {
  const uint32_t left = m_nSize - m_nPosition;
  // Near the end the read is short: with 10 bytes left, asking for 16 copies 10.
  const uint32_t copied = count < left ? count : left;
  if (copied > 0) memcpy(destination, m_pData + m_nPosition, copied);
  m_nPosition += copied;
  return copied;
}

void CMemFileStream::Skip(int32_t delta) {
  // Computed in 64 bits so a negative delta clamps to 0 instead of wrapping around.
  Seek(static_cast<uint32_t>(std::clamp<int64_t>(static_cast<int64_t>(m_nPosition) + delta, 0, m_nSize)));
}
