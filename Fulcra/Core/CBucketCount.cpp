/*
 * Precomputes the count's reciprocal and, for small counts, each weight as the previous one times
 * 2^20 modulo the count.
 */
#include "Fulcra/Core/CBucketCount.h"

CBucketCount::CBucketCount(uint32_t count) : m_nCount(count), m_nReciprocal(~uint64_t{0} / count), m_aWeights() {
  if (!HasWeights()) return;
  uint64_t weight = 1 % count;
  for (uint32_t& stored : m_aWeights) {
    stored = static_cast<uint32_t>(weight);
    weight = (weight << 20) % count;
  }
}
