#pragma once

#include "Framework/Resources/ksCompressedTexture.h"

namespace Kestrom {

// A texture stored as a ".jpt" file: six little-endian 32-bit words (two header words
// that are not read, then the offset and the length of the colour stream and of the alpha
// stream, from the start of the file) followed by the two JPEG streams. The alpha stream
// is a picture of the colour stream's size whose grey level is the opacity; an alpha length
// of 0 leaves the texture opaque.
class CJptTexture : public CCompressedTexture {
 public:
  static const uint32_t kHeaderSize = 24;

  // Reads the file through the file system and keeps its two streams. A missing file is
  // fatal "No such file: %s"; a header or a stream outside the file is fatal naming it.
  CJptTexture(const char* path, CJpegDecoder* decoder);

  void Load() override;
};

}  // namespace Kestrom
