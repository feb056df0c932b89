#include "Fulcra/Core/SKeyHash.h"

#include "Fulcra/Core/CStr.h"

namespace {

// h is reduced once it reaches this, so that h * 32 + c never wraps around 32 bits.
const uint32_t kReduceAt = 0x3FFFFE0;

unsigned char Upper(char c) { return ToUpperTable[static_cast<unsigned char>(c)]; }

}  // namespace

// A character at a time, reduced where h reaches the limit. Bytes from 0x80 add negative
// amounts and can take h below zero, which wraps around 32 bits: only this order of steps
// gives the same bucket then. Without them h never goes below zero and is the key's value
// in base 32 modulo the count, however often it is reduced: the sum of the weighed groups
// of four characters that the constructor takes.
uint32_t SKeyHash::StepwiseBucket(const char* key, uint32_t length, const CBucketCount& buckets) {
  uint32_t h = 0;
  for (uint32_t i = 0; i < length; ++i) {
    h = h * 32 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(Upper(key[i]))));
    if (h >= kReduceAt) h = buckets.Reduce(h);
  }
  return h >= buckets.Get() ? buckets.Reduce(h) : h;
}

char* CopyKeyUpper(const char* key, uint32_t length) {
  char* copy = new char[length + 1];
  for (uint32_t i = 0; i <= length; ++i) copy[i] = static_cast<char>(Upper(key[i]));
  return copy;
}
