/*
 * Loads textures through the global texture manager, with an optional hit mask built from a raw
 * file at the texture's size. The loader decides the name and content root the texture is read
 * under, and fills the mask settings. Load applies the root only around the manager's Load, then
 * builds the mask from the texture's width and height. Unload releases the texture to the manager
 * and deletes the mask.
 */
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"

#include <tinyxml.h>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ResourceTypes/ksContentRoot.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

CResourceTexture::CResourceTexture(const CStr& path, const CStr& contentRoot)
    : CResourceBase(path), m_szContentRoot(contentRoot) {}

CResourceTexture::~CResourceTexture() { Unload(); }

void CResourceTexture::Unload() {
  if (m_pTexture) g_pTextureManager->Release(m_pTexture);
  m_pTexture = nullptr;
  delete m_pMask;
  m_pMask = nullptr;
}

void CResourceTexture::Load() {
  if (IsLoaded()) Unload();
  {
    // The root override ends with this block, before the mask is built, so the mask's path,
    // already joined to the directory, isn't read below it.
    const CContentRootScope root(m_szContentRoot.GetText());
    m_pTexture = g_pTextureManager->Load(m_szPath.GetText());
  }
  if (!m_MaskSettings.m_bWanted) return;
  if (m_MaskSettings.m_szFile.IsEmpty()) FATAL("Mpt and bmp textures support masks only from raw files!");
  // The mask takes its size from the texture, so it can only be built after the texture loads.
  m_pMask = CTextureMask::FromRawFile(m_MaskSettings.m_szFile.GetText(), m_pTexture->GetWidth(),
                                      m_pTexture->GetHeight(), m_MaskSettings.m_nDepth, m_MaskSettings.m_nThreshold);
}

CResTextureLoader::CResTextureLoader() {
  SetDirectory("Textures\\");
  SetExtension(".bmp");
  SetTypeName("Texture");
}

CResourceBase* CResTextureLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                         bool explicitDir) {
  const SResourceFile directory = ResolveFile("", element, load, explicitDir, false);
  const char* reference = element ? element->Attribute("Reference") : nullptr;
  // With directory "Maps\Textures\" and FileName "sky", Reference "dds" gives "sky.dds" read below
  // that directory, and no Reference gives "Maps\Textures\sky.bmp" from GetExtension.
  CResourceTexture* resource = reference ? new CResourceTexture(fileName + "." + reference, directory.m_szPath)
                                         : new CResourceTexture(directory.m_szPath + fileName + GetExtension(), "");
  // With a null element there is no Reference and no mask.
  const TiXmlElement* mask = element ? element->FirstChildElement("Mask") : nullptr;
  if (mask) ReadMaskSettings(mask, directory.m_szPath, resource->GetMaskSettings());
  // Mask settings are filled before Load because Load reads them.
  if (directory.m_bLoad) resource->Load();
  return resource;
}

void CResTextureLoader::ReadMaskSettings(const TiXmlElement* mask, const CStr& directory,
                                         STextureMaskSettings& settings) {
  settings.m_bWanted = true;
  // File "sky.raw" becomes "<directory>sky.raw". Without File, the path stays empty.
  if (const char* file = mask->Attribute("File")) settings.m_szFile = directory + file;
  settings.m_nDepth = IntAttribute(mask, "Depth", settings.m_nDepth);
  // The cast keeps the low 8 bits: a Threshold of 300 becomes 44.
  settings.m_nThreshold = uint8_t(IntAttribute(mask, "Threshold", settings.m_nThreshold));
}

CResourceTexture* GetTextureResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceTexture*>(manager->GetResource("Texture", name.GetText()));
}

}  // namespace Kestrom
