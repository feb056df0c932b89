/*
 * Builds texture masks from bytes stored bottom row first. FromRawFile reads a file through the
 * virtual file system and hands its bytes to FromRawBytes, which checks the size, reverses the
 * rows and passes them to Build.
 */
#include "Framework/Resources/ksTextureMask.h"

#include <optional>

#include "Framework/Resources/ksRowOrder.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

void CTextureMask::Build(const uint8_t* source, int32_t width, int32_t height, int32_t depth, uint8_t threshold) {
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  const size_t count = size_t(width) * size_t(height);
  if (depth == kBytes) {
    m_Data.assign(source, source + count);
  } else if (depth == kBits) {
    // The byte count is rounded up and every byte starts at zero, so only set bits need writing:
    // 10 texels take 2 bytes, and texel 9 sets 0x40 in the second.
    m_Data.assign((count + 7) / 8, 0);
    for (size_t i = 0; i < count; ++i) {
      if (source[i] >= threshold) m_Data[i / 8] |= uint8_t(0x80 >> (i % 8));
    }
  } else {
    m_Data.clear();
  }
}

CTextureMask* CTextureMask::FromRawFile(const char* file, int32_t width, int32_t height, int32_t depth,
                                        uint8_t threshold) {
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(file, EContentKind::Picture);
  if (!bytes) FATAL("No such file: %s", file);
  return FromRawBytes(std::move(*bytes), file, width, height, depth, threshold);
}

CTextureMask* CTextureMask::FromRawBytes(std::vector<uint8_t> bytes, const char* name, int32_t width, int32_t height,
                                         int32_t depth, uint8_t threshold) {
  const size_t rowBytes = size_t(width), rows = size_t(height);
  if (bytes.size() != rowBytes * rows)
    FATAL("%s: raw mask of %zu bytes for %dx%d texels", name, bytes.size(), width, height);
  // The file is top row first and Build wants bottom row first; for 3x2 texels the two 3-byte rows
  // swap places.
  ReverseRows(bytes.data(), rowBytes, rows);
  CTextureMask* mask = new CTextureMask;
  mask->Build(bytes.data(), width, height, depth, threshold);
  return mask;
}

}  // namespace Kestrom
