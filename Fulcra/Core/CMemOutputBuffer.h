#pragma once

#include <cstdint>

// Writes into a caller's fixed buffer; what doesn't fit is dropped.
class CMemOutputBuffer {
 public:
  CMemOutputBuffer(void* data, uint32_t capacity) : m_nCapacity(capacity), m_pData(static_cast<uint8_t*>(data)) {}

  // Returns the bytes written.
  uint32_t Write(const void* source, uint32_t count);
  uint32_t GetPosition() const { return m_nPosition; }

 private:
  uint32_t m_nCapacity;
  uint32_t m_nPosition = 0;
  uint8_t* m_pData;
};
