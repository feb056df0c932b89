#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// A copy of a file's bytes with some of them overwritten from an offset: a damaged file.
inline std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t at, const std::vector<uint8_t>& bytes) {
  memcpy(file.data() + at, bytes.data(), bytes.size());
  return file;
}

// The same with a little-endian 32-bit value, a count or a version.
inline std::vector<uint8_t> PatchedU32(std::vector<uint8_t> file, size_t at, uint32_t value) {
  return Patched(std::move(file), at,
                 {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)});
}
