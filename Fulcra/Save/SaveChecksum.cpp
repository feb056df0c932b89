/*
 * Computes a save buffer's check value from its data bytes, all bytes before the 8-byte trailer.
 * The value combines a folding byte hash, an XOR of little-endian words and the total size. It is
 * compared with the trailer's first word and then written there.
 */
#include "Fulcra/Save/SaveChecksum.h"

namespace {

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteLittleEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t FoldedByteHash(const uint8_t* data, uint32_t size) {
  uint32_t hash = 0;
  for (uint32_t i = 0; i < size; ++i) {
    // Computed in 64 bits; the high word is XORed into the low word. For example, a first byte
    // 0x41 gives 0*32 + 0x41 + 1 = 0x42.
    const uint64_t next = static_cast<uint64_t>(hash) * 32 + data[i] + 1;
    hash = static_cast<uint32_t>(next >> 32) ^ static_cast<uint32_t>(next);
  }
  return hash;
}

uint32_t WordXor(const uint8_t* data, uint32_t size) {
  uint32_t folded = 0;
  // Only whole 4-byte words are folded; with dataSize a multiple of 8, no byte is left over.
  for (uint32_t i = 0; i + 4 <= size; i += 4) folded ^= ReadLittleEndian32(data + i);
  return folded;
}

}  // namespace

bool SaveChecksum(uint8_t* buffer, uint32_t size) {
  const uint32_t dataSize = size - 8;
  // Mixing in the size means the same data in a buffer of another length gives a different value.
  const uint32_t check = FoldedByteHash(buffer, dataSize) ^ WordXor(buffer, dataSize) ^ size;
  uint8_t* trailer = buffer + dataSize;
  const bool matched = ReadLittleEndian32(trailer) == check;
  // The trailer is stamped whether or not it matched.
  WriteLittleEndian32(trailer, check);
  return matched;
}
