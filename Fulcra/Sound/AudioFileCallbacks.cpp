/*
 * Implements the disk flavour of the audio file callbacks. Each handle is a heap SDiskAudioFile
 * that pairs the platform file with a position; read advances the position and seek sets it. open
 * creates the handle and close frees it and nulls the caller's pointer.
 */
#include "Fulcra/Sound/AudioFileCallbacks.h"

#include <cstdint>

#include "Platform/System/FileSystem.h"

namespace {

// A disk file with fread's running position.
struct SDiskAudioFile {
  Platform::File* m_pFile;
  // The byte offset the next read starts at.
  uint64_t m_nPosition;
};

SDiskAudioFile* AsDiskFile(void* handle) { return static_cast<SDiskAudioFile*>(handle); }

bool DiskOpen(const char* name, void** handle) {
  Platform::File* file = Platform::OpenFile(name);
  *handle = file ? new SDiskAudioFile{file, 0} : nullptr;
  return file != nullptr;
}

void DiskClose(void*& handle) {
  if (handle) {
    Platform::CloseFile(AsDiskFile(handle)->m_pFile);
    delete AsDiskFile(handle);
  }
  handle = nullptr;
}

size_t DiskRead(void* destination, size_t size, size_t count, void* handle) {
  // A zero size returns before the division below.
  if (size == 0) return 0;
  SDiskAudioFile* disk = AsDiskFile(handle);
  // Reads up to size*count bytes at the current position. The position advances by the bytes
  // actually got, and only whole items are counted: with size 4, count 3 and 10 bytes got, the
  // result is 2.
  const size_t got = Platform::ReadFile(disk->m_pFile, disk->m_nPosition, destination, size * count);
  disk->m_nPosition += got;
  return got / size;
}

long DiskLength(void* handle) { return static_cast<long>(Platform::GetFileSize(AsDiskFile(handle)->m_pFile)); }

int DiskSeek(void* handle, long offset, int origin) {
  SDiskAudioFile* disk = AsDiskFile(handle);
  // Any origin other than 0, 1 or 2 yields base -1, so the seek fails.
  const long base = origin == 0   ? 0
                    : origin == 1 ? static_cast<long>(disk->m_nPosition)
                    : origin == 2 ? DiskLength(handle)
                                  : -1;
  // Targets before the start are refused; targets past the end are accepted.
  if (base < 0 || base + offset < 0) return -1;
  disk->m_nPosition = static_cast<uint64_t>(base + offset);
  return 0;
}

}  // namespace

void SetDiskAudioCallbacks(AudioFileCallbacks* table) {
  *table = {DiskOpen, DiskClose, DiskRead, DiskLength, DiskSeek};
}
