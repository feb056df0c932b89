#pragma once

#include <cstdint>
#include <memory>

namespace Platform {
struct File;
}
struct SReadBlock;

// One open file of the virtual file system. Both modes keep the file as the offsets
// [start, end) with a read position between them: loose files from 0 to their size,
// archive files in the archive's offset space.
struct SVFSFile {
  static const uint32_t kBufferSize = 65536;

  bool m_bArchive = false;  // the mode the file was opened in
  uint64_t m_nStart = 0;
  uint64_t m_nPosition = 0;
  uint64_t m_nEnd = 0;
  char m_szPath[256] = {};

  // loose files: the disk file and its own read buffer of the bytes [start, end)
  Platform::File* m_pHandle = nullptr;
  std::unique_ptr<uint8_t[]> m_pBuffer;
  uint64_t m_nBufferStart = 0;
  uint64_t m_nBufferEnd = 0;

  // archive files: the file's bit in the open-slot mask and the block it reads from
  uint32_t m_nSlotBit = 0;
  SReadBlock* m_pBlock = nullptr;

  bool m_bUsed = false;
};

// The 16 records that serve open files, in either mode.
class CFilePool {
 public:
  static const uint32_t kFileCount = 16;

  bool IsFull() const { return m_nUsedCount == kFileCount; }
  // A cleared record marked used; the pool must not be full.
  SVFSFile* Acquire();
  void Release(SVFSFile* file);
  template <typename Visit>
  void ForEachUsed(Visit visit) {
    for (SVFSFile& file : m_aFiles) {
      if (file.m_bUsed) visit(file);
    }
  }

 private:
  SVFSFile m_aFiles[kFileCount];
  uint32_t m_nUsedCount = 0;
};
