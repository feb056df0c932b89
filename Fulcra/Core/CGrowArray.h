#pragma once

#include <cstdint>
#include <type_traits>

#include "Fulcra/Core/RecordStorage.h"

// Growable array of fixed-size records that grows by a fixed step, never by doubling.
template <typename T>
class CGrowArray {
 public:
  explicit CGrowArray(uint32_t growStep) : m_nGrowStep(growStep), m_nCapacity(0), m_nCount(0), m_pData(nullptr) {}
  ~CGrowArray() { FreeRecords(m_pData); }
  CGrowArray(const CGrowArray&) = delete;
  CGrowArray& operator=(const CGrowArray&) = delete;

  void Add(const T& record) {
    if (m_nCount == m_nCapacity) {
      m_nCapacity += m_nGrowStep;
      m_pData = ResizeRecords(m_pData, m_nCount, m_nCapacity);
    }
    m_pData[m_nCount++] = record;
  }

  // The name arrays of pointers use for Add.
  void PushBack(T pointer) requires std::is_pointer_v<T> { Add(pointer); }

  // Forgets the records and keeps the capacity.
  void Clear() { m_nCount = 0; }

  // Makes room for at least that many records.
  void Reserve(uint32_t capacity) {
    if (capacity <= m_nCapacity) return;
    m_pData = ResizeRecords(m_pData, m_nCount, capacity);
    m_nCapacity = capacity;
  }

  // Forgets the records and gives the memory back.
  void Free() {
    FreeRecords(m_pData);
    m_pData = nullptr;
    m_nCapacity = m_nCount = 0;
  }

  T& operator[](uint32_t index) { return m_pData[index]; }
  const T& operator[](uint32_t index) const { return m_pData[index]; }
  uint32_t GetCapacity() const { return m_nCapacity; }
  uint32_t GetCount() const { return m_nCount; }
  T* GetData() { return m_pData; }
  const T* GetData() const { return m_pData; }
  T* begin() { return m_pData; }
  T* end() { return m_pData + m_nCount; }
  const T* begin() const { return m_pData; }
  const T* end() const { return m_pData + m_nCount; }

 private:
  uint32_t m_nGrowStep;
  uint32_t m_nCapacity;
  uint32_t m_nCount;
  T* m_pData;
};
