#pragma once

#include <cstdint>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

struct TextureRecord;

namespace Kestrom {

class CResourceManager;

// A render-target texture of the texture manager, shared by name ("RenderTarget"); the
// path holds the texture's name. A target the device can't make (0 x 0 among them) is a
// record without device texture.
class CResourceRenderTarget : public CResourceBase {
 public:
  CResourceRenderTarget(const CStr& name, int32_t width, int32_t height);
  ~CResourceRenderTarget() override;

  bool IsLoaded() const override { return m_pTexture != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "RenderTarget"; }

  // Null while not loaded.
  TextureRecord* GetTexture() const { return m_pTexture; }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }

 private:
  TextureRecord* m_pTexture = nullptr;
  int32_t m_nWidth;
  int32_t m_nHeight;
};

// Makes "RenderTarget" resources named by their "Name" attribute ("(null)" without one),
// "Width" and "Height" (0 when absent); there is no file.
class CResRenderTargetLoader : public CResourceLoader {
 public:
  CResRenderTargetLoader();

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
};

// Null when there is no "RenderTarget" of that name.
CResourceRenderTarget* GetRenderTargetResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
