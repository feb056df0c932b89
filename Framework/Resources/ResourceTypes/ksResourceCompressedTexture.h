#pragma once

#include <cstdint>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class CJpegDecoder;

namespace Kestrom {

class CCompressedTexture;

// What a JPT or JPEG texture resource asks of its texture: whether to decode it at once
// (else it stays compressed until a user asks for its texture) and a hit mask, from a raw
// mask file or else from byte `channel` of the decoded B, G, R, A texels.
struct SJpegMaskSettings {
  CStr m_szFile;
  bool m_bDecompress = true;
  bool m_bWanted = false;
  int32_t m_nChannel = 3;
  int32_t m_nDepth = 1;
  uint8_t m_nThreshold = 1;
};

// What the "TextureJpt" and "TextureJpeg" resources share: Load makes the texture
// object, which reads its file at once, asks it for the mask and decodes it unless told to
// wait; Unload deletes it.
class CResourceCompressedTexture : public CResourceBase {
 public:
  CResourceCompressedTexture(const CStr& path, CJpegDecoder* decoder);
  ~CResourceCompressedTexture() override;

  bool IsLoaded() const override { return m_pTexture != nullptr; }
  void Unload() override;
  void Load() override;

  const SJpegMaskSettings& GetMaskSettings() const { return m_MaskSettings; }
  SJpegMaskSettings& GetMaskSettings() { return m_MaskSettings; }

 protected:
  // A new texture object of the resource's file.
  virtual CCompressedTexture* MakeTexture() = 0;

  CJpegDecoder* m_pDecoder;
  CCompressedTexture* m_pTexture = nullptr;

 private:
  SJpegMaskSettings m_MaskSettings;
};

// What the loaders of JPT and JPEG textures share: files in "Textures\" with the
// loader's extension; "Decompress"="False" leaves the texture compressed; a "Mask" child
// asks for a mask from its "File" (below the directory) or else its "Channel" ("Red",
// "Green", "Blue" or "Alpha"; any other keeps "Alpha"), with "Depth" and "Threshold".
class CResCompressedTextureLoader : public CResourceLoader {
 public:
  CResCompressedTextureLoader(const char* typeName, const char* extension, CJpegDecoder* decoder);

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
  static void ReadMaskSettings(const TiXmlElement* mask, const CStr& directory, SJpegMaskSettings& settings);

 protected:
  virtual CResourceCompressedTexture* NewResource(const CStr& path) = 0;
  // Reads what the kind adds to the element, before the resource may load.
  virtual void ReadKindAttributes(CResourceCompressedTexture& resource, const TiXmlElement& element,
                                  const CStr& directory);

  CJpegDecoder* m_pDecoder;
};

}  // namespace Kestrom
