#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// A per-texel hit mask of a texture, row 0 at the bottom of the picture like the texture's
// memory. Depth 1 keeps one byte per texel: texel (x, y) is data[y * width + x]. Depth 0
// keeps one bit per texel, set where the source byte reaches the threshold: texel
// i = y * width + x is bit 7 - i % 8 of data[i / 8]. Any other depth leaves the mask empty.
class CTextureMask : public CMemWatch {
 public:
  static const int32_t kBytes = 1;
  static const int32_t kBits = 0;

  // source: width x height bytes, bottom row first.
  void Build(const uint8_t* source, int32_t width, int32_t height, int32_t depth, uint8_t threshold);

  // A raw mask file, read through the file system: width x height bytes, one per texel,
  // the top row of the picture first (its rows are reversed on reading). A missing file
  // is fatal "No such file: %s", one of another size fatal naming the file.
  static CTextureMask* FromRawFile(const char* file, int32_t width, int32_t height, int32_t depth, uint8_t threshold);
  // The same from the file's bytes; the name is for the message.
  static CTextureMask* FromRawBytes(std::vector<uint8_t> bytes, const char* name, int32_t width, int32_t height,
                                    int32_t depth, uint8_t threshold);

  const uint8_t* GetData() const { return m_Data.data(); }
  size_t GetDataSize() const { return m_Data.size(); }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetDepth() const { return m_nDepth; }

  // Kept for the mask's users: a rectangle in fractions of the texture and a flag.
  float m_afArea[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  bool m_bActive = true;

 private:
  std::vector<uint8_t> m_Data;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nDepth = kBytes;
};

}  // namespace Kestrom
