#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "Fulcra/Core/CBucketCount.h"

// A key as the string-keyed maps see it, folded to upper case through ToUpperTable: its
// bucket, a full 32-bit hash and its length, made in one pass over the key without touching
// the heap. The pass reads eight characters to a word, and no read passes the key's end:
// word 0 holds the first eight characters (a shorter key's characters, zeros after them);
// the next words follow the first (length % 8) characters, or word 0 when the length is a
// multiple of eight, so that the last one ends with the key.
struct SKeyHash {
  SKeyHash(const char* key, const CBucketCount& buckets) : SKeyHash(key, KeyLength(key), buckets) {}
  SKeyHash(const char* key, uint32_t length, const CBucketCount& buckets) : nLength(length) {
    uint64_t weighed = 0, hash = nLength, highBits = 0;
    uint32_t group = (nLength + 7) / 8 * 2;  // past the two groups of four of word 0
    auto add = [&](uint64_t folded) {
      highBits |= folded;
      const uint64_t groups = WordGroups(folded);
      group -= 2;
      if (group < CBucketCount::kWeights)
        weighed += (groups & 0xFFFFFFFF) * buckets.Weight(group + 1) + (groups >> 32) * buckets.Weight(group);
      hash = (hash ^ folded) * 0x9E3779B97F4A7C15;
    };
    // Word 0's characters stand in front of zeros, which add nothing to the bucket.
    if (nLength != 0) add(UpperWord(FirstWord(key, nLength)) << (8 * ((8 - nLength % 8) % 8)));
    for (uint32_t at = SecondWord(nLength); at < nLength; at += 8) add(UpperWord(LoadWord(key + at)));
    const bool byWeights = (highBits & kHighBits) == 0 && buckets.HasWeights() && nLength <= CBucketCount::kWeights * 4;
    nBucket = byWeights ? buckets.Reduce(weighed) : StepwiseBucket(key, nLength, buckets);
    nHash = static_cast<uint32_t>(hash >> 32);
  }

  static uint32_t KeyLength(const char* key) { return static_cast<uint32_t>(strlen(key)); }

  // Whether a stored (upper-cased) key of the given length is the key of that length. The
  // length comes as the caller has it rather than from a hash, so that where the caller knows
  // the key, the compiler knows how far the key's reads go.
  static bool Matches(const char* storedKey, const char* key, uint32_t length) {
    if (FirstWord(storedKey, length) != UpperWord(FirstWord(key, length))) return false;
    for (uint32_t at = SecondWord(length); at < length; at += 8) {
      if (LoadWord(storedKey + at) != UpperWord(LoadWord(key + at))) return false;
    }
    return true;
  }

  // h = h * 32 + c over the characters taken as signed bytes, reduced modulo the bucket
  // count whenever it reaches 0x3FFFFE0, and once more at the end.
  uint32_t nBucket;
  uint32_t nHash;
  uint32_t nLength;

 private:
  static_assert(std::endian::native == std::endian::little,
                "keys are read eight characters to a word, the first in the lowest byte");
  static constexpr uint64_t kOnes = 0x0101010101010101;
  static constexpr uint64_t kHighBits = 0x8080808080808080;

  static uint64_t LoadWord(const char* text) {
    uint64_t word;
    memcpy(&word, text, 8);
    return word;
  }

  static uint64_t FirstWord(const char* text, uint32_t length) {
    if (length >= 8) return LoadWord(text);
    uint64_t word = 0;
    for (uint32_t i = 0; i < length; ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return word;
  }

  // Where the word after word 0 starts.
  static uint32_t SecondWord(uint32_t length) { return length % 8 != 0 ? length % 8 : 8; }

  // ToUpperTable over eight characters at once: 'a'..'z' lose their 0x20 bit, nothing else
  // changes.
  static uint64_t UpperWord(uint64_t word) {
    const uint64_t low = word & ~kHighBits;
    const uint64_t fromA = low + kOnes * (0x80 - 'a');      // top bit set from 'a' on
    const uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);  // top bit set past 'z'
    const uint64_t letters = fromA & ~pastZ & ~word & kHighBits;
    return word ^ (letters >> 2);
  }

  // Eight characters below 0x80, c0 in the lowest byte, as two groups of four in base 32:
  // c0 * 32^3 + c1 * 32^2 + c2 * 32 + c3 in the low half, c4..c7 likewise in the high half.
  static uint64_t WordGroups(uint64_t word) {
    const uint64_t pairs = ((word & 0x00FF00FF00FF00FF) << 5) + ((word >> 8) & 0x00FF00FF00FF00FF);
    return ((pairs & 0x0000FFFF0000FFFF) << 10) + ((pairs >> 16) & 0x0000FFFF0000FFFF);
  }

  static uint32_t StepwiseBucket(const char* key, uint32_t length, const CBucketCount& buckets);
};

// A heap copy of the key, upper-cased through ToUpperTable, whole.
char* CopyKeyUpper(const char* key, uint32_t length);
