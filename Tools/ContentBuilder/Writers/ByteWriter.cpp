/*
 * Saves the bytes to a file in binary mode; returns true only if every byte is written and the
 * file closes.
 */
#include "Tools/ContentBuilder/Writers/ByteWriter.h"

#include <cstdio>

bool WriteBinaryFile(const char* path, const std::vector<uint8_t>& bytes) {
  FILE* file = fopen(path, "wb");
  if (!file) return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}
