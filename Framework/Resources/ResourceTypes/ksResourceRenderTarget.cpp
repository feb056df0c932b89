/*
 * Wraps a render-target texture that the texture manager makes under the resource's name, with a
 * fixed width and height; the path field holds that name. Load replaces any target it already has,
 * Unload releases it to the texture manager, and the destructor unloads. The loader ignores its
 * name and file name arguments and reads "Name", "Width" and "Height" from the element, with sizes
 * defaulting to 0.
 */
#include "Framework/Resources/ResourceTypes/ksResourceRenderTarget.h"

#include <tinyxml.h>

#include <memory>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

CResourceRenderTarget::CResourceRenderTarget(const CStr& name, int32_t width, int32_t height)
    : CResourceBase(name), m_nWidth(width), m_nHeight(height) {}

CResourceRenderTarget::~CResourceRenderTarget() { Unload(); }

void CResourceRenderTarget::Unload() {
  if (m_pTexture) g_pTextureManager->Release(m_pTexture);
  m_pTexture = nullptr;
}

void CResourceRenderTarget::Load() {
  if (IsLoaded()) Unload();
  // The name is passed where other resources pass a file path, since nothing is read from disk.
  m_pTexture = g_pTextureManager->CreateRenderTarget(m_szPath.GetText(), m_nWidth, m_nHeight);
}

CResRenderTargetLoader::CResRenderTargetLoader() {
  SetExtension(".bmp");
  SetTypeName("RenderTarget");
}

CResourceBase* CResRenderTargetLoader::Create(const CStr&, const CStr&, const TiXmlElement* element, bool load,
                                              bool explicitDir) {
  // An empty file name is resolved only to decide whether to load now.
  const bool loadNow = ResolveFile("", element, load, explicitDir).m_bLoad;
  // Without an element, the target gets a null name and a size of 0 by 0.
  auto resource = element ? std::make_unique<CResourceRenderTarget>(CStr(element->Attribute("Name")),
                                                                    IntAttribute(element, "Width", 0),
                                                                    IntAttribute(element, "Height", 0))
                          : std::make_unique<CResourceRenderTarget>(CStr(nullptr), 0, 0);
  if (loadNow) resource->Load();
  return resource.release();
}

CResourceRenderTarget* GetRenderTargetResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceRenderTarget*>(manager->GetResource("RenderTarget", name.GetText()));
}

}  // namespace Kestrom
