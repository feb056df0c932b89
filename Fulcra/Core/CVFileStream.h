#pragma once

#include "Fulcra/Core/IInputStream.h"

class CVFS;
struct SVFSFile;

class IFileStream : public IInputStream {};

// A stream over an open file of the virtual file system; it closes the file.
class CVFileStream : public IFileStream {
 public:
  explicit CVFileStream(SVFSFile* file);
  ~CVFileStream() override;

  uint32_t Read(void* destination, uint32_t count) override;
  void Rewind() override;
  void Seek(uint32_t position) override;
  void Skip(int32_t delta) override;
  void SeekFromEnd(uint32_t offset) override;
  uint32_t Tell() override;
  uint32_t GetSize() override;

 private:
  CVFS* m_pVFS;
  SVFSFile* m_pFile;
};
