#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

// A random generator of its own, independent of Platform::Rand's state: the same
// sequence as the runtime's rand from the same seed.
class CRandom : public CMemWatch {
 public:
  explicit CRandom(uint32_t seed = 0) : m_nSeed(seed) {}

  // 0..32767.
  int Next();
  void SetSeed(uint32_t seed) { m_nSeed = seed; }
  uint32_t GetSeed() const { return m_nSeed; }

 private:
  uint32_t m_nSeed;
};
