#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Storage of the engine's arrays of plain records (CGrowArray, CPtrArray): records are
// moved by copying their bytes.
template <typename T>
T* ResizeRecords(T* data, uint32_t count, uint32_t capacity) {
  static_assert(std::is_trivially_copyable_v<T>, "records are moved by copying their bytes");
  T* resized = static_cast<T*>(::operator new(sizeof(T) * capacity));
  if (count > 0) memcpy(static_cast<void*>(resized), data, sizeof(T) * count);
  ::operator delete(data);
  return resized;
}

template <typename T>
void FreeRecords(T* data) {
  ::operator delete(data);
}
