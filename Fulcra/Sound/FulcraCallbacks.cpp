// The audio file callbacks over the virtual file system.
#include <cstdint>
#include <cstdio>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/AudioFileCallbacks.h"

namespace {

SVFSFile* AsFile(void* handle) { return static_cast<SVFSFile*>(handle); }

bool VfsOpen(const char* name, void** handle) {
  *handle = CVFS::Get()->Open(name, EContentKind::Sound);
  // A null handle from the file system means the open failed.
  return *handle != nullptr;
}

void VfsClose(void*& handle) {
  if (handle) CVFS::Get()->Close(AsFile(handle));
  // Nulling the handle makes a second close do nothing.
  handle = nullptr;
}

// fread's contract: whole elements are counted. One read takes less than 4 GiB.
size_t VfsRead(void* destination, size_t size, size_t count, void* handle) {
  if (size == 0) return 0;
  // Caps the request at the largest multiple of size below 4 GiB: a size of 4 gives 4294967292
  // bytes.
  const size_t bytes = count < UINT32_MAX / size ? size * count : UINT32_MAX / size * size;
  // Dividing the bytes read by size drops a trailing partial element.
  return CVFS::Get()->Read(AsFile(handle), destination, static_cast<uint32_t>(bytes), false) / size;
}

long VfsLength(void* handle) { return CVFS::Get()->GetSize(AsFile(handle)); }

// Each known origin returns 0; any other origin is fatal.
int VfsSeek(void* handle, long offset, int origin) {
  CVFS* vfs = CVFS::Get();
  switch (origin) {
    case SEEK_SET:
      vfs->Seek(AsFile(handle), static_cast<uint32_t>(offset));
      return 0;
    case SEEK_CUR:
      vfs->Skip(AsFile(handle), static_cast<int32_t>(offset));
      return 0;
    case SEEK_END:
      vfs->SeekFromEnd(AsFile(handle), static_cast<int32_t>(offset));
      return 0;
    default:
      FATAL("wuts this");
  }
}

}  // namespace

// Fills the table in the order open, close, read, length, seek.
void SetVfsAudioCallbacks(AudioFileCallbacks* table) { *table = {VfsOpen, VfsClose, VfsRead, VfsLength, VfsSeek}; }
