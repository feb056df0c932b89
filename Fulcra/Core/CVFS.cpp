/*
 * CVFS opens content files either loose, from a root folder on disk, or packed inside an archive
 * made of a table file (.PK2) and one or more part files, and serves every public call under one
 * recursive mutex. Open takes an SVFSFile from a pool, sets its byte range and position, and
 * checks its size against the bound for its content kind. Read, Seek and the rest then stay inside
 * that range, and Close returns the file to the pool. Loose files read through a buffer of their
 * own. Packed files share a set of read blocks kept in most-recently-used order, and each open
 * packed file owns one bit of m_nOpenSlots that marks the blocks it uses. Most failures are fatal
 * rather than returned.
 */
#include "Fulcra/Core/CVFS.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/ContentName.h"
#include "Fulcra/Core/Error.h"
#include "Platform/System/FileSystem.h"

namespace {

// SetBigfilePathDx takes at most this many characters of a new root.
const uint32_t kRootLimit = 4095;
// Bytes addressed inside one part file: an archive offset's bits above kPartShift pick the part,
// and the bits below give the place in it.
const uint64_t kPartSpan = 1ull << CPkfTable::kPartShift;

// An empty path becomes "\", and "a\b" becomes "a\b\".
std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

int64_t Clamp(int64_t value, int64_t low, int64_t high) { return std::min(std::max(value, low), high); }

// A size equal to the bound passes; only a larger one is fatal.
void CheckContentSize(const char* path, uint64_t size, EContentKind kind) {
  const SContentBound& bound = GetContentBound(kind);
  if (size <= bound.m_nBytes) return;
  FATAL("%s: %llu bytes, more than the %llu bytes %s may have", path, static_cast<unsigned long long>(size),
        static_cast<unsigned long long>(bound.m_nBytes), bound.m_szName);
}

// Null when there is no such file; a pipe, a device or a folder in a file's place is fatal.
Platform::File* OpenDiskFile(const char* path, const char* name) {
  Platform::OpenFailure failure;
  Platform::File* file = Platform::OpenFile(path, &failure);
  if (failure == Platform::OpenFailure::NotRegular) FATAL("%s is not a regular file", name);
  return file;
}

}  // namespace

// With a working directory "C:\Game" and base "Data", the loose root is "C:\Game\Data\"; in
// archive mode "BIGFILE" takes the base's place. The block list starts in block order.
CVFS::CVFS(const char* baseName) : m_szBaseName(baseName), m_aBlocks(kBlockCount) {
  const std::string below = IsArchiveMode() ? "BIGFILE" : baseName;
  m_szRoot = WithBackslash(Platform::GetWorkingDirectory() + "\\" + below);
  for (uint32_t i = 0; i < kBlockCount; ++i) m_apBlockList[i] = &m_aBlocks[i];
}

CVFS::~CVFS() {
  // Handles of files left open are closed first, then every part file.
  m_Pool.ForEachUsed([](SVFSFile& file) { Platform::CloseFile(file.m_pHandle); });
  for (Platform::File* part : m_apParts) Platform::CloseFile(part);
}

SVFSFile* CVFS::Open(const char* path, EContentKind kind) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // Before failing, each path still open is reported, which shows what filled the pool.
  if (m_Pool.IsFull()) {
    m_Pool.ForEachUsed([](SVFSFile& file) { ErrorHook(__FILE__, __LINE__, file.m_szPath); });
    FATAL("Too many opened files");
  }
  SVFSFile* file = m_Pool.Acquire();
  SCharBuf(file->m_szPath).Format("%s", path);
  file->m_bArchive = IsArchiveMode();
  if (!(file->m_bArchive ? OpenPacked(*file, path) : OpenLoose(*file, path))) {
    m_Pool.Release(file);
    return nullptr;
  }
  // For a packed file this checks the entry's range in the archive, not the part file's size.
  CheckContentSize(path, file->m_nEnd - file->m_nStart, kind);
  return file;
}

// The disk path is the root followed by the path as given; the platform finds the real
// file whatever its separators and letter case. Content names never reach above the root,
// and a path too long for the buffer is not opened cut short as some other file.
bool CVFS::OpenLoose(SVFSFile& file, const char* path) {
  if (HasParentStep(path)) return false;
  char diskPath[512];
  const int length = snprintf(diskPath, sizeof(diskPath), "%s%s", m_szRoot.c_str(), path);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(diskPath)) return false;
  file.m_pHandle = OpenDiskFile(diskPath, path);
  if (!file.m_pHandle) return false;
  // The buffer is allocated only when the pool slot has none yet.
  if (!file.m_pBuffer) file.m_pBuffer.reset(new uint8_t[SVFSFile::kBufferSize]);
  file.m_nEnd = Platform::GetFileSize(file.m_pHandle);
  return true;
}

bool CVFS::OpenPacked(SVFSFile& file, const char* path) {
  if (!m_bArchiveLoaded) LoadArchive();
  uint64_t offset = 0;
  uint64_t end = 0;
  // offset and end come back as absolute archive offsets, which is why m_nPosition counts from
  // m_nStart rather than from zero.
  const CPkfTable::ELookup found = m_Table.Lookup(path, offset, end);
  if (found == CPkfTable::ELookup::Damaged) FATAL("%s: damaged file table", m_szTableName.c_str());
  if (found == CPkfTable::ELookup::NotFound) return false;
  file.m_nStart = file.m_nPosition = offset;
  file.m_nEnd = end;
  // countr_one gives the lowest clear bit: slots 0b0111 give bit 0b1000. With all 32 bits taken
  // there is no slot left.
  if (m_nOpenSlots == ~0u) FATAL("More than 32 opened files on disk\n");
  file.m_nSlotBit = 1u << std::countr_one(m_nOpenSlots);
  m_nOpenSlots |= file.m_nSlotBit;
  return true;
}

void CVFS::LoadArchive() {
  // The flag is set before anything is read, so later Opens never load the archive again.
  m_bArchiveLoaded = true;
  char tableName[256];
  SCharBuf(tableName).Format("%s.%s", m_szBaseName.c_str(), "PK2");
  printf("buildfilename: %s\n", tableName);
  m_szTableName = tableName;
  // A count of -1 reads the whole file and checks it against the Archive bound.
  std::vector<uint8_t> table = ReadWholeFile(tableName, -1);
  if (table.empty()) FATAL("%s: PKF filetable is not supported", tableName);
  if (!m_Table.Load(std::move(table))) FATAL("%s: damaged file table", tableName);

  char dataName[256];
  SCharBuf(dataName).Format("%s.%s", m_szBaseName.c_str(), "PKF");
  printf("buildfilename: %s\n", dataName);
  // A negative part-file version skips the header check.
  if (m_Table.GetHeader().m_nPartFileVersion >= 0) CheckPartFileHeader(dataName);
  OpenPartFiles(dataName);
  m_szBaseName.clear();
}

// Part P00 of an archive that names a part-file version starts with "PKF " and that
// version.
void CVFS::CheckPartFileHeader(char (&dataName)[256]) {
  char partName[256];
  memcpy(partName, dataName, sizeof(partName));
  // The last two characters of the name are overwritten: "DATA.PKF" becomes "DATA.P00".
  memcpy(partName + strlen(partName) - 2, "00", 2);
  const std::vector<uint8_t> header = ReadWholeFile(partName, 8);
  if (memcmp(header.data(), "PKF ", 4) != 0) FATAL("%s is not a pkf", partName);
  uint32_t version = 0;
  // Bytes 4 to 7 are read little-endian: 02 00 00 00 gives version 2.
  for (int i = 3; i >= 0; --i) version = version << 8 | header[4 + i];
  if (version != static_cast<uint32_t>(m_Table.GetHeader().m_nPartFileVersion)) {
    FATAL("%s: PK2/P00 file versions don't match", partName);
  }
}

void CVFS::OpenPartFiles(char (&dataName)[256]) {
  const PkfTableHeader& header = m_Table.GetHeader();
  m_apParts.assign(header.m_nPartCount, nullptr);
  for (uint32_t i = 0; i < header.m_nPartCount; ++i) {
    // From the second version on, each part is named "P" plus two hex digits (part 10 is "P0A").
    // Under the first version every part opens the same ".PKF" name.
    if (header.m_nVersion != CPkfTable::kFirstVersion) {
      char* extension = dataName + strlen(dataName) - 3;
      snprintf(extension, 4, "P%02X", i);
      printf("xxx:%s\n", extension);
    }
    // Names are kept by part index for the error message Read gives.
    m_aszPartNames.push_back(dataName);
    m_apParts[i] = OpenDiskFile(dataName, dataName);
    if (!m_apParts[i]) FATAL("Failed to open %s", dataName);
  }
}

void CVFS::Close(SVFSFile* file) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (file->m_bArchive) {
    // Clearing this file's bit in every block lets RefillBlock take those blocks once no other
    // file uses them.
    for (SReadBlock& block : m_aBlocks) block.m_nUsers &= ~file->m_nSlotBit;
    m_nOpenSlots &= ~file->m_nSlotBit;
  } else {
    Platform::CloseFile(file->m_pHandle);
  }
  m_Pool.Release(file);
}

uint32_t CVFS::Read(SVFSFile* file, void* destination, uint32_t count, bool mustFill) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // SetPosition keeps m_nPosition within m_nEnd, so the subtraction never wraps.
  const uint64_t available = std::min<uint64_t>(count, file->m_nEnd - file->m_nPosition);
  uint8_t* bytes = static_cast<uint8_t*>(destination);
  const uint64_t copied = file->m_bArchive ? ReadPacked(*file, bytes, available) : ReadLoose(*file, bytes, available);
  // A packed entry must lie wholly in its part files, so a short packed read is fatal. A loose
  // file may simply end.
  if (file->m_bArchive && copied < available) {
    FATAL("%s: the archive ends inside %s", m_aszPartNames[file->m_nPosition >> CPkfTable::kPartShift].c_str(),
          file->m_szPath);
  }
  // With mustFill, even reaching the file's end early is fatal.
  if (mustFill && copied < count) {
    FATAL("%s: %s", file->m_szPath, file->m_bArchive ? "Passed end of file" : "End of file passed!");
  }
  return static_cast<uint32_t>(copied);
}

uint64_t CVFS::ReadLoose(SVFSFile& file, uint8_t* destination, uint64_t count) {
  uint64_t copied = 0;
  while (copied < count) {
    const uint64_t remaining = count - copied;
    uint64_t got = 0;
    if (file.m_nPosition >= file.m_nBufferStart && file.m_nPosition < file.m_nBufferEnd) {
      got = std::min(remaining, file.m_nBufferEnd - file.m_nPosition);
      memcpy(destination + copied, file.m_pBuffer.get() + (file.m_nPosition - file.m_nBufferStart), got);
    } else if (remaining >= SVFSFile::kBufferSize) {
      // A read as large as the buffer gains nothing from going through it.
      got = Platform::ReadFile(file.m_pHandle, file.m_nPosition, destination + copied, remaining);
    } else {
      // The buffer is refilled from the current position, and the loop then takes the buffered
      // branch. An empty read means end of file.
      file.m_nBufferStart = file.m_nPosition;
      file.m_nBufferEnd = file.m_nPosition + Platform::ReadFile(file.m_pHandle, file.m_nPosition, file.m_pBuffer.get(),
                                                                SVFSFile::kBufferSize);
      if (file.m_nBufferEnd == file.m_nBufferStart) break;
      continue;
    }
    if (got == 0) break;
    file.m_nPosition += got;
    copied += got;
  }
  return copied;
}

// Reads go through the 16 shared blocks, so that files read in turn (a streamed sound
// beside a texture) keep theirs; reads of a block or more that no block holds go
// straight to the destination.
uint64_t CVFS::ReadPacked(SVFSFile& file, uint8_t* destination, uint64_t count) {
  uint64_t copied = 0;
  while (copied < count) {
    const uint64_t remaining = count - copied;
    uint64_t got = 0;
    if (!file.m_pBlock || !file.m_pBlock->Holds(file.m_nPosition)) {
      LeaveBlock(file);
      file.m_pBlock = FindBlock(file.m_nPosition);
    }
    if (file.m_pBlock) {
      SReadBlock& block = *file.m_pBlock;
      // Marking the block as used keeps RefillBlock from choosing it while another file is read.
      block.m_nUsers |= file.m_nSlotBit;
      got = std::min(remaining, block.m_nEnd - file.m_nPosition);
      memcpy(destination + copied, block.m_aData + (file.m_nPosition - block.m_nStart), got);
    } else if (remaining >= SReadBlock::kSize) {
      // ReadPart stops at the part's end, so the loop carries on into the next part.
      got = ReadPart(file.m_nPosition, destination + copied, remaining);
    } else {
      file.m_pBlock = RefillBlock(file.m_nPosition);
      // A null block means nothing could be read at this position.
      if (!file.m_pBlock) break;
      continue;
    }
    if (got == 0) break;
    file.m_nPosition += got;
    copied += got;
  }
  return copied;
}

// Reads from the one part file that holds offset, at most up to that part's end.
uint64_t CVFS::ReadPart(uint64_t offset, uint8_t* destination, uint64_t count) {
  const uint64_t inPart = offset & CPkfTable::kPartOffsetMask;
  Platform::File* part = m_apParts[offset >> CPkfTable::kPartShift];
  // A read that would cross into the next part is cut at the boundary.
  return Platform::ReadFile(part, inPart, destination, std::min(count, kPartSpan - inPart));
}

void CVFS::LeaveBlock(SVFSFile& file) {
  if (file.m_pBlock) file.m_pBlock->m_nUsers &= ~file.m_nSlotBit;
  file.m_pBlock = nullptr;
}

// A block that holds position moves to the front of the list.
SReadBlock* CVFS::FindBlock(uint64_t position) {
  for (uint32_t k = 0; k < kBlockCount; ++k) {
    SReadBlock* block = m_apBlockList[k];
    if (!block->Holds(position)) continue;
    // Rotating [0, k] moves block k to the front and shifts the blocks ahead of it back by one.
    std::rotate(m_apBlockList, m_apBlockList + k, m_apBlockList + k + 1);
    return block;
  }
  return nullptr;
}

// The victim is the first block in list order with the fewest users; it keeps its
// place. A short read (the end of a part) records only what was read.
SReadBlock* CVFS::RefillBlock(uint64_t position) {
  SReadBlock* victim = m_apBlockList[0];
  int fewest = std::popcount(victim->m_nUsers);
  // The search stops early once it finds a block with no users.
  for (uint32_t k = 1; fewest != 0 && k < kBlockCount; ++k) {
    const int users = std::popcount(m_apBlockList[k]->m_nUsers);
    if (users < fewest) {
      victim = m_apBlockList[k];
      fewest = users;
    }
  }
  // The start is rounded down to a multiple of kSize, which needs kSize to be a power of two.
  victim->m_nStart = position & ~static_cast<uint64_t>(SReadBlock::kSize - 1);
  victim->m_nEnd = victim->m_nStart + ReadPart(victim->m_nStart, victim->m_aData, SReadBlock::kSize);
  // A short read that ends before position leaves the block unable to serve it.
  return victim->Holds(position) ? victim : nullptr;
}

void CVFS::ReadString(SVFSFile* file, char* destination, uint32_t maximum) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  uint32_t kept = 0;
  char c = 0;
  // Characters past maximum - 1 are consumed but dropped. With maximum 4, "ABCDEF\0" gives "ABC"
  // and leaves the position after the NUL.
  while (Read(file, &c, 1, false) == 1 && c != '\0') {
    if (kept + 1 < maximum) destination[kept++] = c;
  }
  // With maximum 0 nothing is written.
  if (maximum > 0) destination[kept] = '\0';
}

uint64_t CVFS::GetSize(SVFSFile* file) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return file->m_nEnd - file->m_nStart;
}

uint32_t CVFS::Tell(SVFSFile* file) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // The offset is cut to 32 bits.
  return static_cast<uint32_t>(file->m_nPosition - file->m_nStart);
}

// The position is clamped to [0, size]: with size 100, -5 gives 0 and 150 gives 100.
void CVFS::SetPosition(SVFSFile& file, int64_t position) {
  const int64_t size = static_cast<int64_t>(file.m_nEnd - file.m_nStart);
  file.m_nPosition = file.m_nStart + static_cast<uint64_t>(Clamp(position, 0, size));
}

void CVFS::Seek(SVFSFile* file, uint32_t offset) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  SetPosition(*file, offset);
}

void CVFS::Skip(SVFSFile* file, int32_t delta) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // delta is taken from the current offset, so a negative delta steps back.
  SetPosition(*file, static_cast<int64_t>(file->m_nPosition - file->m_nStart) + delta);
}

void CVFS::SeekFromEnd(SVFSFile* file, int32_t offset) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // offset is added to the size, so it is normally zero or negative.
  SetPosition(*file, static_cast<int64_t>(file->m_nEnd - file->m_nStart) + offset);
}

bool CVFS::IsEOF(SVFSFile* file) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return file->m_nPosition >= file->m_nEnd;
}

void CVFS::SetBigfilePathDx(const char* path) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // Packed paths come from the archive table, so the root only matters in loose mode.
  if (IsArchiveMode()) FATAL("SetBigfilePathDx doesn't work with PKF");
  m_szRoot = WithBackslash(std::string(path, strnlen(path, kRootLimit)));
}

std::string CVFS::GetRootDirectory() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_szRoot;
}

// A count below zero reads the whole file. Failing to open it, or reading fewer bytes than wanted,
// is fatal, so an 8-byte header read of a shorter file does not return.
std::vector<uint8_t> CVFS::ReadWholeFile(const char* diskPath, int64_t count) {
  Platform::File* file = OpenDiskFile(diskPath, diskPath);
  if (!file) FATAL("Failed to open %s", diskPath);
  const uint64_t wanted = count < 0 ? Platform::GetFileSize(file) : static_cast<uint64_t>(count);
  if (count < 0) CheckContentSize(diskPath, wanted, EContentKind::Archive);
  std::vector<uint8_t> bytes(wanted);
  const size_t got = Platform::ReadFile(file, 0, bytes.data(), wanted);
  Platform::CloseFile(file);
  if (got < wanted) FATAL("%s: Read error", diskPath);
  return bytes;
}

// The file is opened only to learn its size and is closed at once. A missing file gives nullopt.
std::optional<uint64_t> VirtualFileSize(const char* path, EContentKind kind) {
  CVFS* vfs = CVFS::Get();
  SVFSFile* file = vfs->Open(path, kind);
  if (!file) return std::nullopt;
  const uint64_t size = vfs->GetSize(file);
  vfs->Close(file);
  return size;
}
