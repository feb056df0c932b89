/*
 * Inflates a zlib stream held in memory into exact byte counts. The constructor offers the whole
 * input to inflate, capped at UINT_MAX because zlib's counters are uInt. Read loops until the
 * request is filled, and the destructor releases zlib's state.
 */
#include "Fulcra/Render/CZStreamReader.h"

#include <algorithm>
#include <climits>

#include "Fulcra/Core/Error.h"

CZStreamReader::CZStreamReader(const uint8_t* data, size_t size, const char* path) : m_stream{}, m_szPath(path), m_bEnded(false) {
  m_stream.next_in = const_cast<Bytef*>(data);
  m_stream.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT_MAX));
  if (inflateInit(&m_stream) != Z_OK) FATAL("%s: can't start inflating", m_szPath);
}

CZStreamReader::~CZStreamReader() { inflateEnd(&m_stream); }

void CZStreamReader::Read(uint8_t* destination, size_t count) {
  while (count > 0) {
    if (m_bEnded) FATAL("%s: damaged DCTZ stream (it ends early)", m_szPath);
    const uInt chunk = static_cast<uInt>(std::min<size_t>(count, UINT_MAX));
    m_stream.next_out = destination;
    m_stream.avail_out = chunk;
    const int result = inflate(&m_stream, Z_NO_FLUSH);
    // Z_BUF_ERROR means no progress was possible: the input ran out before the stream's end.
    if (result != Z_OK && result != Z_STREAM_END) FATAL("%s: damaged DCTZ stream", m_szPath);
    // Once the end is reached, any bytes still wanted fail at the loop's top. For example, asking
    // for 100 bytes when 60 remain yields 60, leaves count at 40 and is fatal.
    m_bEnded = result == Z_STREAM_END;
    const size_t produced = chunk - m_stream.avail_out;
    destination += produced;
    count -= produced;
  }
}
