#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Pannato {

// A fixed set of objects made at once and lent out: the most recently returned object goes
// out first. The pool owns the objects for its whole life.
template <typename T>
class CPool {
 public:
  explicit CPool(int32_t size) : m_aObjects(new T[size_t(size)]), m_nCapacity(size) {
    m_aFree.reserve(size_t(size));
    for (int32_t i = 0; i < size; ++i) m_aFree.push_back(&m_aObjects[size_t(i)]);
  }

  // Null when every object is out.
  T* Take() {
    if (m_aFree.empty()) return nullptr;
    T* object = m_aFree.back();
    m_aFree.pop_back();
    return object;
  }
  void Return(T* object) { m_aFree.push_back(object); }

  int32_t GetFreeCount() const { return int32_t(m_aFree.size()); }
  int32_t GetCapacity() const { return m_nCapacity; }
  T& GetObject(int32_t index) const { return m_aObjects[size_t(index)]; }

 private:
  std::unique_ptr<T[]> m_aObjects;
  int32_t m_nCapacity;
  std::vector<T*> m_aFree;
};

}  // namespace Pannato
