#pragma once

#include "Framework/Resources/ksCompressedTexture.h"

namespace Kestrom {

// A texture stored as a plain ".jpg" file, optionally with a second ".jpg" whose grey level
// is the opacity. It can instead be resampled to 512 x 512 (without alpha or mask).
class CJpegTexture : public CCompressedTexture {
 public:
  // Reads the file through the file system and keeps it; a missing file is fatal
  // "No such file: %s".
  CJpegTexture(const char* path, CJpegDecoder* decoder);

  void Load() override;

  // Reads the alpha file through the file system and keeps it beside the colour file; a
  // missing file is fatal "No such file: %s".
  void SetAlphaFile(const char* name);
  const CStr& GetAlphaFile() const { return m_szAlphaFile; }
  // Loads decode the file again, from the file system, resampled to 512 x 512.
  void SetDecodeTo512() { m_bDecodeTo512 = true; }

 protected:
  // The colour file, and the alpha file and the resampling when there are: the same colour
  // file with another alpha file, or resampled, is another picture.
  CStr GetTextureName() const override;

 private:
  CStr m_szAlphaFile;
  bool m_bDecodeTo512 = false;
};

}  // namespace Kestrom
