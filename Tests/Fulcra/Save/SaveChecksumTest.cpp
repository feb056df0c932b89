/*
 * Checks SaveChecksum, which stamps a check word into the first word of a buffer's last eight
 * bytes and returns whether the word already there matched. It covers fixed results for small
 * zeroed buffers and a stamp-then-verify round trip on a larger buffer.
 */
#include "Fulcra/Save/SaveChecksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads the word where the check is stamped; memcpy is used because the address need not be
// aligned.
uint32_t Trailer(const std::vector<uint8_t>& buffer) {
  uint32_t word;
  memcpy(&word, buffer.data() + buffer.size() - 8, sizeof(word));
  return word;
}

}  // namespace

TEST(SaveChecksum, KnownValues) {
  struct Case {
    uint32_t size;
    uint8_t firstByte;
    uint32_t check;
  };
  const Case kCases[] = {{8, 0, 8}, {16, 0, 0x42108439}, {16, 0x41, 0x42108660}};
  for (const Case& c : kCases) {
    std::vector<uint8_t> buffer(c.size, 0);
    buffer[0] = c.firstByte;
    SaveChecksum(buffer.data(), c.size);
    EXPECT_EQ(Trailer(buffer), c.check) << c.size << " bytes from " << int(c.firstByte);
  }
}

TEST(SaveChecksum, MatchesOnlyWhatItStampedAndLeavesTheSecondWord) {
  std::vector<uint8_t> buffer(3352);
  for (size_t i = 0; i < 3340; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  buffer[3348] = 0x5A;
  // Returns false the first time because no stamp is there yet, and true on the next call because
  // the stamp now matches; flipping one data bit breaks the match again.
  EXPECT_FALSE(SaveChecksum(buffer.data(), 3352));
  EXPECT_TRUE(SaveChecksum(buffer.data(), 3352));
  // The trailer's second word, at offset 3348 of 3352, is left as it was.
  EXPECT_EQ(buffer[3348], 0x5A);
  buffer[100] ^= 1;
  EXPECT_FALSE(SaveChecksum(buffer.data(), 3352));
}
