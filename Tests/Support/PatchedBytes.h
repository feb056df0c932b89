#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// A copy of a file's bytes with some of them overwritten from an offset: a damaged file.
inline std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t at, const std::vector<uint8_t>& bytes) {
  memcpy(file.data() + at, bytes.data(), bytes.size());
  return file;
}
