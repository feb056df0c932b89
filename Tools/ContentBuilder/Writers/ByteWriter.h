#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Builds a little-endian binary image field by field.
class ByteWriter {
 public:
  void U8(uint8_t value) { m_Bytes.push_back(value); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
  }
  // Four characters of a chunk identifier.
  void Tag(const char* tag) { m_Bytes.insert(m_Bytes.end(), tag, tag + 4); }
  void Bytes(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
  std::vector<uint8_t> Take() { return std::move(m_Bytes); }

 private:
  std::vector<uint8_t> m_Bytes;
};
