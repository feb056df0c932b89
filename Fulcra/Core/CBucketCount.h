#pragma once

#include <cstdint>

// The bucket count of a string-keyed map, fixed for the map's life, with what finds a key's
// bucket without a division: the count's reciprocal, and the weights modulo the count of the
// key's characters taken four at a time.
class CBucketCount {
 public:
  static constexpr uint32_t kLargestWeighed = 1u << 23;  // larger counts keep no weights
  static constexpr uint32_t kWeights = 64;               // four characters each: keys up to 256

  explicit CBucketCount(uint32_t count);

  uint32_t Get() const { return m_nCount; }
  bool HasWeights() const { return m_nCount <= kLargestWeighed; }
  // 32^(4 x group) modulo the count: the weight of the group'th four characters counted
  // from the key's end.
  uint32_t Weight(uint32_t group) const { return m_aWeights[group]; }

  // value modulo the count, for values below 2^63.
  uint32_t Reduce(uint64_t value) const {
    __extension__ using Wide = unsigned __int128;
    const uint64_t quotient = static_cast<uint64_t>((Wide{value} * m_nReciprocal) >> 64);  // the true one or 1 short
    const uint64_t rest = value - quotient * m_nCount;
    return static_cast<uint32_t>(rest >= m_nCount ? rest - m_nCount : rest);
  }

 private:
  uint32_t m_nCount;
  uint64_t m_nReciprocal;  // (2^64 - 1) / count
  uint32_t m_aWeights[kWeights];
};
