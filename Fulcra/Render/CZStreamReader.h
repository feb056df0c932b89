#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

// Inflates one zlib stream held in memory. Read fills exactly the bytes asked for: a
// stream that is damaged or ends early is fatal, naming the file.
class CZStreamReader {
 public:
  CZStreamReader(const uint8_t* data, size_t size, const char* path);
  ~CZStreamReader();
  CZStreamReader(const CZStreamReader&) = delete;
  CZStreamReader& operator=(const CZStreamReader&) = delete;

  void Read(uint8_t* destination, size_t count);

 private:
  z_stream m_stream;
  const char* m_szPath;
  bool m_bEnded;
};
