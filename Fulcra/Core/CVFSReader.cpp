/*
 * Reads typed little-endian fields from a content file opened through the global file system, each
 * with mustFill so that a file ending early is fatal where it ends. Counts read from the file are
 * checked against the bytes left before callers allocate. The file is opened in the constructor,
 * may be null, and is closed in the destructor.
 */
#include "Fulcra/Core/CVFSReader.h"

#include <bit>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"

CVFSReader::CVFSReader(const char* path, EContentKind kind)
    : m_pVFS(CVFS::Get()), m_pFile(m_pVFS->Open(path, kind)), m_szPath(path) {}

CVFSReader::~CVFSReader() {
  // The constructor may have found no file, and a null one is never passed to Close.
  if (m_pFile) m_pVFS->Close(m_pFile);
}

uint8_t CVFSReader::ReadU8() {
  uint8_t byte;
  m_pVFS->Read(m_pFile, &byte, 1, true);
  return byte;
}

uint16_t CVFSReader::ReadU16() {
  uint8_t bytes[2];
  m_pVFS->Read(m_pFile, bytes, sizeof(bytes), true);
  return ReadU16LE(bytes);
}

uint32_t CVFSReader::ReadU32() {
  uint8_t bytes[4];
  m_pVFS->Read(m_pFile, bytes, sizeof(bytes), true);
  return ReadU32LE(bytes);
}

float CVFSReader::ReadF32() { return std::bit_cast<float>(ReadU32()); }

Vector4 CVFSReader::ReadVector3() {
  const float x = ReadF32(), y = ReadF32(), z = ReadF32();
  return {x, y, z, 0};
}

Quaternion CVFSReader::ReadQuaternion() {
  const float x = ReadF32(), y = ReadF32(), z = ReadF32(), w = ReadF32();
  return {x, y, z, w};
}

void CVFSReader::ReadString(char* destination, uint32_t maximum) { m_pVFS->ReadString(m_pFile, destination, maximum); }

uint32_t CVFSReader::ReadCount(uint32_t smallestRecord, const char* what) {
  return CheckCount(ReadU32(), smallestRecord, what);
}

uint32_t CVFSReader::GetRemaining() { return m_pVFS->GetSize(m_pFile) - m_pVFS->Tell(m_pFile); }

uint32_t CVFSReader::CheckCount(uint32_t count, uint32_t smallestRecord, const char* what) {
  const uint32_t remaining = GetRemaining();
  // Dividing instead of multiplying count by smallestRecord cannot wrap: with 100 bytes left and
  // 12-byte records, 100 / 12 = 8, so a count of 9 is fatal.
  if (count > remaining / smallestRecord) {
    FATAL("%s: %u %s records can't fit the %u bytes left", m_szPath.c_str(), count, what, remaining);
  }
  return count;
}

void CVFSReader::ReadBytes(void* destination, uint32_t count) { m_pVFS->Read(m_pFile, destination, count, true); }

void CVFSReader::Skip(uint32_t count) {
  // Reads rather than seeks because Seek clamps to the file, so only a read makes skipping past
  // the end fatal.
  uint8_t scratch[4096];
  while (count > 0) {
    const uint32_t block = count < sizeof(scratch) ? count : sizeof(scratch);
    m_pVFS->Read(m_pFile, scratch, block, true);
    count -= block;
  }
}

void CVFSReader::Seek(uint32_t offset) { m_pVFS->Seek(m_pFile, offset); }
