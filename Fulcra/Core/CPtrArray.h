#pragma once

#include <cstdint>

#include "Fulcra/Core/RecordStorage.h"

// Array of pointers (the scene manager's draw list): reserved ahead of use and refilled,
// so that a frame normally allocates nothing; a push beyond the capacity still grows it.
template <typename T>
class CPtrArray {
 public:
  CPtrArray() : m_ppData(nullptr), m_nCapacity(0), m_nCount(0) {}
  ~CPtrArray() { FreeRecords(m_ppData); }
  CPtrArray(const CPtrArray&) = delete;
  CPtrArray& operator=(const CPtrArray&) = delete;

  // Makes room for at least capacity pointers, keeping those held.
  void Reserve(uint32_t capacity) {
    if (capacity <= m_nCapacity) return;
    m_ppData = ResizeRecords(m_ppData, m_nCount, capacity);
    m_nCapacity = capacity;
  }

  void PushBack(T* value) {
    if (m_nCount == m_nCapacity) Reserve(m_nCapacity > 0 ? m_nCapacity * 2 : 16);
    m_ppData[m_nCount++] = value;
  }

  void Clear() { m_nCount = 0; }

  // Gives the memory back: count and capacity 0.
  void Free() {
    FreeRecords(m_ppData);
    m_ppData = nullptr;
    m_nCapacity = m_nCount = 0;
  }

  T* operator[](uint32_t index) const { return m_ppData[index]; }
  uint32_t GetCapacity() const { return m_nCapacity; }
  uint32_t GetCount() const { return m_nCount; }
  T* const* begin() const { return m_ppData; }
  T* const* end() const { return m_ppData + m_nCount; }

 private:
  T** m_ppData;
  uint32_t m_nCapacity;
  uint32_t m_nCount;
};
