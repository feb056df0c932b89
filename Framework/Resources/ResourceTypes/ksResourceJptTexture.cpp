/*
 * Builds JPT texture objects from the resource path and shared decoder, and finds "TextureJpt"
 * resources by name.
 */
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"

#include "Framework/Resources/ksResourceManager.h"

namespace Kestrom {

CCompressedTexture* CResourceJptTexture::MakeTexture() { return new CJptTexture(m_szPath.GetText(), m_pDecoder); }

CResourceJptTexture* GetTextureJptResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceJptTexture*>(manager->GetResource("TextureJpt", name.GetText()));
}

}  // namespace Kestrom
