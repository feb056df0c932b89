/*
 * Keeps a stack of cache files, one slot per nested Open, and reads little-endian values from the
 * innermost one. Open always pushes a slot, which is null when the cache is disabled or the file
 * is missing, so each Close pops exactly one. Every reader goes through ReadBytes, which reads
 * from the top slot and passes true as the file system's last Read argument.
 */
#include "Fulcra/Core/CAssetCache.h"

#include <algorithm>
#include <bit>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace {

bool IsKept(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void CAssetCache::MakeFileName(const char* assetName, char (&fileName)[512]) {
  fileName[0] = '\0';
  StrAppend512(fileName, "CACHE___\\");
  char mangled[512];
  // Copied into a local buffer so the name can be rewritten in place without touching the caller's
  // string.
  SCharBuf(mangled).Format("%s", assetName);
  for (char* c = mangled; *c; ++c) {
    if (!IsKept(*c)) *c = '_';
  }
  StrAppend512(fileName, mangled);
  StrAppend512(fileName, ".che");
}

void CAssetCache::Init() {
  // m_nTop is the index of the innermost slot, and -1 means nothing is open.
  m_nTop = -1;
  m_bDisabled = false;
}

void CAssetCache::Open(const char* assetName) {
  // Checked before pushing: with kMaxDepth 10, the tenth nested open uses slot 9 and an eleventh
  // is fatal.
  if (m_nTop + 1 == kMaxDepth) FATAL("More than %d nested asset cache opens", kMaxDepth);
  SVFSFile* file = nullptr;
  if (!m_bDisabled) {
    char fileName[512];
    MakeFileName(assetName, fileName);
    file = CVFS::Get()->Open(fileName, EContentKind::Model);
  }
  // A null slot is pushed as well, so Close still pairs with this Open and HasEntry reports false
  // for it.
  m_apFiles[++m_nTop] = file;
}

void CAssetCache::Close() {
  // An unmatched Close asserts and leaves the stack as it is instead of taking m_nTop below -1.
  if (m_nTop < 0) {
    ASSERT(false, "Asset cache closed more often than opened");
    return;
  }
  if (m_apFiles[m_nTop]) CVFS::Get()->Close(m_apFiles[m_nTop]);
  --m_nTop;
}

void CAssetCache::ReadBytes(uint32_t count, void* destination) {
  // Requires an open, non-null top slot, which is what HasEntry reports; with m_nTop at -1 the
  // index would fall outside the array.
  CVFS::Get()->Read(m_apFiles[m_nTop], destination, count, true);
}

std::vector<uint8_t> CAssetCache::ReadByteArray(uint64_t size) {
  // Grows in 64 KiB blocks: a size of 200000 reads 65536, 65536, 65536 and then 3392 bytes, so
  // memory grows only as bytes actually arrive.
  const uint64_t kBlock = 65536;
  std::vector<uint8_t> bytes;
  while (bytes.size() < size) {
    const size_t start = bytes.size();
    bytes.resize(start + std::min(kBlock, size - start));
    ReadBytes(static_cast<uint32_t>(bytes.size() - start), bytes.data() + start);
  }
  return bytes;
}

uint16_t CAssetCache::ReadU16() {
  uint8_t bytes[2];
  ReadBytes(sizeof(bytes), bytes);
  // Low byte first: the bytes 0x34 and 0x12 give 0x1234.
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t CAssetCache::ReadU32() {
  uint8_t bytes[4];
  ReadBytes(sizeof(bytes), bytes);
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The four bytes are the float's bit pattern, reinterpreted without any numeric conversion.
float CAssetCache::ReadF32() { return std::bit_cast<float>(ReadU32()); }

Vector4 CAssetCache::ReadVector3() {
  // Each declarator is sequenced before the next, so the file's order x, y, z is kept.
  const float x = ReadF32(), y = ReadF32(), z = ReadF32();
  return {x, y, z, 0};
}

void CAssetCache::ReadString(char* destination, uint32_t maximum) {
  const uint32_t length = ReadU16();
  // One byte is held back for the terminator: maximum 16 keeps up to 15 characters, and maximum 0
  // keeps none and writes nothing.
  const uint32_t room = maximum > 0 ? maximum - 1 : 0;
  const uint32_t kept = length < room ? length : room;
  ReadBytes(kept, destination);
  if (maximum > 0) destination[kept] = '\0';
  // The rest is read and dropped rather than skipped, so that a file ending inside the
  // string is fatal like any other early end.
  char dropped[256];
  // Example: length 600 with maximum 100 keeps 99 characters and drops 501 in parts of 256 and
  // 245.
  for (uint32_t left = length - kept; left > 0;) {
    const uint32_t part = left < sizeof(dropped) ? left : static_cast<uint32_t>(sizeof(dropped));
    ReadBytes(part, dropped);
    left -= part;
  }
}

std::unique_ptr<char[]> CAssetCache::ReadStringAlloc() {
  const uint32_t length = ReadU16();
  // length is at most 65535, so length + 1 cannot overflow and the buffer always has a byte for
  // the terminator.
  std::unique_ptr<char[]> text(new char[length + 1]);
  ReadBytes(length, text.get());
  text[length] = '\0';
  return text;
}
