#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Fulcra/Core/CFilePool.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CPkfTable.h"
#include "Fulcra/Core/ContentKind.h"

namespace Platform {
struct File;
}

// One read block of the archive: 8 KiB of the archive's offset space, shared by every
// open archive file.
struct SReadBlock {
  static const uint32_t kSize = 8192;
  static const uint64_t kEmpty = 0x0FFFDFFE;  // start = end = kEmpty holds no position

  uint8_t m_aData[kSize];
  uint64_t m_nStart = kEmpty;
  uint64_t m_nEnd = kEmpty;
  uint32_t m_nUsers = 0;  // slot bits of the files reading from it

  bool Holds(uint64_t position) const { return position >= m_nStart && position < m_nEnd; }
};

// The one file system through which content is opened and read: from a packed archive
// (a ".PK2" table with one ".PKF" data file or the parts ".P00", ".P01", ...) or from
// loose files under a root directory, by the same relative paths in both modes.
// Sound streams read through it from the sound worker, so every operation is taken
// under one lock.
class CVFS : public CMemWatch {
 public:
  static const uint32_t kPathLimit = 255;

  // baseName: the archive's path without extension, or the loose root below the
  // working directory. The archive itself is loaded by the first open.
  explicit CVFS(const char* baseName);
  ~CVFS() override;

  static CVFS* Get() { return s_pInstance; }
  static void SetGlobal(CVFS* vfs) { s_pInstance = vfs; }
  // The mode of the whole process, archive until set otherwise.
  static bool IsArchiveMode() { return s_bArchiveMode; }
  static void SetArchiveMode(bool archive) { s_bArchiveMode = archive; }

  // Null when there is no such file. Fatal when the file is larger than its kind may be,
  // or, loose, when it is not a regular file (a pipe, a device, a folder).
  SVFSFile* Open(const char* path, EContentKind kind);
  void Close(SVFSFile* file);
  // Reads up to count bytes, fewer only at the file's end; with mustFill, fewer is fatal,
  // naming the file. An archive whose data end before a file's does is fatal, naming both.
  uint32_t Read(SVFSFile* file, void* destination, uint32_t count, bool mustFill);
  // Reads a NUL-terminated string and keeps at most maximum - 1 characters of it.
  void ReadString(SVFSFile* file, char* destination, uint32_t maximum);
  uint64_t GetSize(SVFSFile* file);
  uint32_t Tell(SVFSFile* file);
  // Positions are clamped to the file.
  void Seek(SVFSFile* file, uint32_t offset);
  void Skip(SVFSFile* file, int32_t delta);
  void SeekFromEnd(SVFSFile* file, int32_t offset);  // offset 0 or negative
  bool IsEOF(SVFSFile* file);

  // Loose files only: reads them from below path from now on.
  void SetBigfilePathDx(const char* path);
  std::string GetRootDirectory();

  // A disk file read whole (count -1, at most a file table's bound) or its first count
  // bytes, not through the archive; fewer bytes are fatal, naming the file.
  static std::vector<uint8_t> ReadWholeFile(const char* diskPath, int64_t count);

 private:
  static const uint32_t kBlockCount = 16;

  bool OpenLoose(SVFSFile& file, const char* path);
  bool OpenPacked(SVFSFile& file, const char* path);
  void LoadArchive();
  void CheckPartFileHeader(char (&dataName)[256]);
  void OpenPartFiles(char (&dataName)[256]);
  uint64_t ReadLoose(SVFSFile& file, uint8_t* destination, uint64_t count);
  uint64_t ReadPacked(SVFSFile& file, uint8_t* destination, uint64_t count);
  uint64_t ReadPart(uint64_t offset, uint8_t* destination, uint64_t count);
  void LeaveBlock(SVFSFile& file);
  SReadBlock* FindBlock(uint64_t position);
  SReadBlock* RefillBlock(uint64_t position);
  void SetPosition(SVFSFile& file, int64_t position);

  static inline CVFS* s_pInstance = nullptr;
  static inline std::atomic<bool> s_bArchiveMode{true};

  std::recursive_mutex m_Lock;
  bool m_bArchiveLoaded = false;
  std::string m_szBaseName;
  std::string m_szTableName;
  CPkfTable m_Table;
  uint32_t m_nOpenSlots = 0;
  std::vector<SReadBlock> m_aBlocks;
  SReadBlock* m_apBlockList[kBlockCount];  // most recently used first
  std::vector<Platform::File*> m_apParts;
  std::vector<std::string> m_aszPartNames;
  std::string m_szRoot;
  CFilePool m_Pool;
};

// The whole of a content file read through the file system straight into Bytes (a vector
// of bytes or of chars, a string), or none when it doesn't exist. Its size is checked
// against the kind's bound before anything is allocated.
template <typename Bytes = std::vector<uint8_t>>
std::optional<Bytes> ReadVirtualFile(const char* path, EContentKind kind) {
  CVFS* vfs = CVFS::Get();
  SVFSFile* file = vfs->Open(path, kind);
  if (!file) return std::nullopt;
  Bytes bytes;
  bytes.resize(vfs->GetSize(file));
  vfs->Read(file, bytes.data(), static_cast<uint32_t>(bytes.size()), true);
  vfs->Close(file);
  return bytes;
}
// The size of a content file, or none when it doesn't exist; nothing of it is read.
std::optional<uint64_t> VirtualFileSize(const char* path, EContentKind kind);
