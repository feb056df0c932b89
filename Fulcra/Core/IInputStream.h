#pragma once

#include <cstdint>

// A readable stream over a file or a memory buffer. Positions are clamped to the stream.
class IInputStream {
 public:
  virtual ~IInputStream() = default;
  // Returns the bytes read: fewer than count only at the end.
  virtual uint32_t Read(void* destination, uint32_t count) = 0;
  virtual void Rewind() = 0;
  virtual void Seek(uint32_t position) = 0;
  virtual void Skip(int32_t delta) = 0;
  // To offset bytes before the end.
  virtual void SeekFromEnd(uint32_t offset) = 0;
  virtual uint32_t Tell() = 0;
  virtual uint32_t GetSize() = 0;
};
