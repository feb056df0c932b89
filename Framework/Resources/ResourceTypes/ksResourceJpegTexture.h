#pragma once

#include "Framework/Resources/ResourceTypes/ksResourceCompressedTexture.h"
#include "Framework/Resources/ksJpegTexture.h"

namespace Kestrom {

class CResourceManager;

// A JPEG texture ("TextureJpeg"), with the opacity from a second JPEG file when it names one.
class CResourceJpegTexture : public CResourceCompressedTexture {
 public:
  using CResourceCompressedTexture::CResourceCompressedTexture;

  const char* GetTypeName() const override { return "TextureJpeg"; }
  // Null while not loaded.
  CJpegTexture* GetTextureObject() const { return static_cast<CJpegTexture*>(m_pTexture); }
  // Given to the texture object on every Load; a missing file is fatal "No such file: %s".
  void SetAlphaFile(const CStr& file) { m_szAlphaFile = file; }
  const CStr& GetAlphaFile() const { return m_szAlphaFile; }

 protected:
  CCompressedTexture* MakeTexture() override;

 private:
  CStr m_szAlphaFile;
};

// Makes "TextureJpeg" resources of ".jpg" files in "Textures\", sharing the decoder; an
// "AlphaFile" attribute names the alpha picture "<directory><AlphaFile>.jpg".
class CResJpegTextureLoader : public CResCompressedTextureLoader {
 public:
  explicit CResJpegTextureLoader(CJpegDecoder* decoder) : CResCompressedTextureLoader("TextureJpeg", ".jpg", decoder) {}

 protected:
  CResourceCompressedTexture* NewResource(const CStr& path) override {
    return new CResourceJpegTexture(path, m_pDecoder);
  }
  void ReadKindAttributes(CResourceCompressedTexture& resource, const TiXmlElement& element,
                          const CStr& directory) override;
};

// Null when there is no "TextureJpeg" of that name.
CResourceJpegTexture* GetTextureJpegResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
