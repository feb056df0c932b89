#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The little-endian fields of the content formats, appended to a file's bytes.
inline void AppendU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  AppendU16(out, value & 0xFFFF);
  AppendU16(out, value >> 16);
}

inline void AppendBytes(std::vector<uint8_t>& out, const void* bytes, size_t count) {
  const size_t start = out.size();
  out.resize(start + count);
  if (count > 0) memcpy(out.data() + start, bytes, count);
}

inline void AppendF32(std::vector<uint8_t>& out, float value) { AppendU32(out, std::bit_cast<uint32_t>(value)); }

template <size_t N>
void AppendFloats(std::vector<uint8_t>& out, const std::array<float, N>& values) {
  for (float value : values) AppendF32(out, value);
}

// The text and its terminating NUL.
inline void AppendText(std::vector<uint8_t>& out, const std::string& text) {
  AppendBytes(out, text.c_str(), text.size() + 1);
}

inline void AppendTag(std::vector<uint8_t>& out, const char (&tag)[5]) { AppendBytes(out, tag, 4); }

// Writes the bytes to a file; false when it can't be written.
bool SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);
