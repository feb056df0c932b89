#pragma once

#include <cstdint>

// Little-endian fields of the texture files, read from bytes the caller has checked are there.
inline uint16_t ReadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadU32LE(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t ReadS32LE(const uint8_t* p) { return static_cast<int32_t>(ReadU32LE(p)); }
