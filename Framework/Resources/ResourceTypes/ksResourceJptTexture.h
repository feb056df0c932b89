#pragma once

#include "Framework/Resources/ResourceTypes/ksResourceCompressedTexture.h"
#include "Framework/Resources/ksJptTexture.h"

namespace Kestrom {

class CResourceManager;

// A JPT texture ("TextureJpt").
class CResourceJptTexture : public CResourceCompressedTexture {
 public:
  using CResourceCompressedTexture::CResourceCompressedTexture;

  const char* GetTypeName() const override { return "TextureJpt"; }
  // Null while not loaded.
  CJptTexture* GetTextureObject() const { return static_cast<CJptTexture*>(m_pTexture); }

 protected:
  CCompressedTexture* MakeTexture() override;
};

// Makes "TextureJpt" resources of ".jpt" files in "Textures\", sharing the decoder.
class CResJptTextureLoader : public CResCompressedTextureLoader {
 public:
  explicit CResJptTextureLoader(CJpegDecoder* decoder) : CResCompressedTextureLoader("TextureJpt", ".jpt", decoder) {}

 protected:
  CResourceCompressedTexture* NewResource(const CStr& path) override {
    return new CResourceJptTexture(path, m_pDecoder);
  }
};

// Null when there is no "TextureJpt" of that name.
CResourceJptTexture* GetTextureJptResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
