#pragma once

#include <cstdint>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

struct TextureRecord;

namespace Kestrom {

class CResourceManager;
class CTextureMask;

// A hit mask asked of a texture: from a raw mask file (the only source a plain texture
// has), with its depth and threshold (see CTextureMask).
struct STextureMaskSettings {
  CStr m_szFile;
  bool m_bWanted = false;
  int32_t m_nDepth = 1;
  uint8_t m_nThreshold = 1;
};

// A texture of the engine's texture manager ("Texture"), and its mask when one is asked for.
class CResourceTexture : public CResourceBase {
 public:
  // path: the name the texture manager reads below contentRoot.
  CResourceTexture(const CStr& path, const CStr& contentRoot);
  ~CResourceTexture() override;

  bool IsLoaded() const override { return m_pTexture != nullptr; }
  void Unload() override;
  // A mask without a mask file is fatal "Mpt and bmp textures support masks only from raw
  // files!"; a missing mask file "No such file: %s".
  void Load() override;
  const char* GetTypeName() const override { return "Texture"; }

  TextureRecord* GetTexture() const { return m_pTexture; }
  const STextureMaskSettings& GetMaskSettings() const { return m_MaskSettings; }
  STextureMaskSettings& GetMaskSettings() { return m_MaskSettings; }
  CTextureMask* GetMask() const { return m_pMask; }
  const CStr& GetContentRoot() const { return m_szContentRoot; }

 private:
  CStr m_szContentRoot;
  STextureMaskSettings m_MaskSettings;
  TextureRecord* m_pTexture = nullptr;
  CTextureMask* m_pMask = nullptr;
};

// Makes "Texture" resources from "Textures\" under the base path. Without "Reference" the
// texture is "<directory>Textures\<FileName>.bmp" read with an empty content root; with
// it, "<FileName>.<Reference>" read below the directory. A "Mask" child asks for a mask
// from its "File" (below the directory), "Depth" and "Threshold".
class CResTextureLoader : public CResourceLoader {
 public:
  CResTextureLoader();

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
  static void ReadMaskSettings(const TiXmlElement* mask, const CStr& directory, STextureMaskSettings& settings);
};

// Null when there is no "Texture" of that name.
CResourceTexture* GetTextureResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
