#pragma once

#include "Fulcra/Core/IInputStream.h"

class CBufferInputStream : public IInputStream {};

// A stream over a caller's memory buffer, which it does not own. The position stays
// within 0..size.
class CMemFileStream : public CBufferInputStream {
 public:
  CMemFileStream(const void* data, uint32_t size) : m_nSize(size), m_pData(static_cast<const uint8_t*>(data)) {}

  uint32_t Read(void* destination, uint32_t count) override;
  void Rewind() override { m_nPosition = 0; }
  void Seek(uint32_t position) override { m_nPosition = position < m_nSize ? position : m_nSize; }
  void Skip(int32_t delta) override;
  void SeekFromEnd(uint32_t offset) override { Seek(offset < m_nSize ? m_nSize - offset : 0); }
  uint32_t Tell() override { return m_nPosition; }
  uint32_t GetSize() override { return m_nSize; }

 private:
  uint32_t m_nSize;
  uint32_t m_nPosition = 0;
  const uint8_t* m_pData;
};
