/*
 * Writes a byte buffer to a binary file, returning false if opening, writing every byte or closing
 * fails.
 */
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

#include <cstdio>

bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}
