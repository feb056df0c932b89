#include "Fulcra/Sound/AudioFileCallbacks.h"

#include <cstdio>

namespace {

bool StdioOpen(const char* name, void** handle) {
  *handle = fopen(name, "rb");
  return *handle != nullptr;
}

void StdioClose(void*& handle) {
  if (handle) fclose(static_cast<FILE*>(handle));
  handle = nullptr;
}

size_t StdioRead(void* destination, size_t size, size_t count, void* handle) {
  return fread(destination, size, count, static_cast<FILE*>(handle));
}

long StdioLength(void* handle) {
  FILE* file = static_cast<FILE*>(handle);
  const long position = ftell(file);
  fseek(file, 0, SEEK_END);
  const long length = ftell(file);
  fseek(file, position, SEEK_SET);
  return length;
}

int StdioSeek(void* handle, long offset, int origin) { return fseek(static_cast<FILE*>(handle), offset, origin); }

}  // namespace

void SetStdioAudioCallbacks(AudioFileCallbacks* table) {
  *table = {StdioOpen, StdioClose, StdioRead, StdioLength, StdioSeek};
}
