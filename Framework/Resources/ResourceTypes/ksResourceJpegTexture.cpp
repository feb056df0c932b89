/*
 * Makes JPEG texture objects for the compressed-texture resource from its path and shared decoder,
 * adding the alpha file when one is set. The loader reads the "AlphaFile" attribute into the
 * resource while creating it.
 */
#include "Framework/Resources/ResourceTypes/ksResourceJpegTexture.h"

#include <tinyxml.h>

#include "Framework/Resources/ksResourceManager.h"

namespace Kestrom {

CCompressedTexture* CResourceJpegTexture::MakeTexture() {
  CJpegTexture* texture = new CJpegTexture(m_szPath.GetText(), m_pDecoder);
  if (!m_szAlphaFile.IsEmpty()) texture->SetAlphaFile(m_szAlphaFile.GetText());
  return texture;
}

void CResJpegTextureLoader::ReadKindAttributes(CResourceCompressedTexture& resource, const TiXmlElement& element,
                                               const CStr& directory) {
  if (const char* alpha = element.Attribute("AlphaFile")) {
    // The cast holds because NewResource only makes CResourceJpegTexture; e.g. directory "Data\\"
    // and AlphaFile "sky_a" give "Data\\sky_a.jpg".
    static_cast<CResourceJpegTexture&>(resource).SetAlphaFile(directory + alpha + GetExtension());
  }
}

CResourceJpegTexture* GetTextureJpegResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceJpegTexture*>(manager->GetResource("TextureJpeg", name.GetText()));
}

}  // namespace Kestrom
