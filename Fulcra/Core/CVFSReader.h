#pragma once

#include <cstdint>
#include <string>

#include "Fulcra/Core/ContentKind.h"
#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

class CVFS;
struct SVFSFile;

// One content file of the file system read front to back: little-endian fields, each read
// in full (a file that ends early is the file system's fatal error). The file closes with
// the reader, also when a fatal error unwinds past it.
class CVFSReader {
 public:
  // Not open when the file system has no such file.
  CVFSReader(const char* path, EContentKind kind);
  ~CVFSReader();
  CVFSReader(const CVFSReader&) = delete;
  CVFSReader& operator=(const CVFSReader&) = delete;

  bool IsOpen() const { return m_pFile != nullptr; }
  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  float ReadF32();
  // x, y and z; w is 0.
  Vector4 ReadVector3();
  // x, y, z and w.
  Quaternion ReadQuaternion();
  // Keeps at most maximum - 1 characters of a NUL-terminated string and reads past the rest.
  void ReadString(char* destination, uint32_t maximum);
  // A count of records taking at least smallestRecord bytes each. A count the rest of the
  // file can't hold is fatal, naming the file and what was counted, before anyone allocates
  // room for it.
  uint32_t ReadCount(uint32_t smallestRecord, const char* what);
  // The same check of a count read in another width; returns the count.
  uint32_t CheckCount(uint32_t count, uint32_t smallestRecord, const char* what);
  // The bytes from the read position to the end of the file.
  uint32_t GetRemaining();
  // Count must be checked against GetRemaining first: a short read is fatal.
  void ReadBytes(void* destination, uint32_t count);
  // Reads past that many bytes; fewer left is fatal like a short read.
  void Skip(uint32_t count);
  // To an absolute position; reading beyond the end from there is fatal.
  void Seek(uint32_t offset);
  const char* GetPath() const { return m_szPath.c_str(); }

 private:
  CVFS* m_pVFS;
  SVFSFile* m_pFile;
  std::string m_szPath;
};
