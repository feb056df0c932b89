/*
 * Wraps a bitmap font loaded from the resource path, optionally with key pictures bound to it as
 * page textures. Load deletes any font it already has, makes and loads a new CFont, switches off
 * the font's own render-state setup, and binds the key pictures when the element asked for them.
 * Unload deletes the font, and the destructor unloads.
 */
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"

#include "Framework/Resources/ResourceTypes/ksKeyIcons.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

namespace {

// Key pictures keep their own size and go with the font.
const uint32_t kKeyIconFlags = 6;

}  // namespace

CResourceFont::CResourceFont(const CStr& path, const TiXmlElement* element)
    : CResourceBase(path), m_bBindImages(element && AttributeIs(element, "BindImages", "True")) {}

CResourceFont::~CResourceFont() { Unload(); }

void CResourceFont::Unload() {
  delete m_pFont;
  m_pFont = nullptr;
}

void CResourceFont::Load() {
  // Reloading replaces the old font rather than leaking it.
  if (IsLoaded()) Unload();
  m_pFont = new CFont;
  m_pFont->Load(m_szPath.GetText());
  m_pFont->SetApplyRenderStates(false);
  if (m_bBindImages) BindKeyIcons();
}

void CResourceFont::BindKeyIcons() {
  // Icon files are found relative to kKeyIconDirectory, which becomes the texture manager's base
  // directory for the loop below.
  SCharBuf(g_pTextureManager->m_szBaseDirectory).Format("%s", kKeyIconDirectory);
  for (const SKeyIcon& icon : kKeyIcons) {
    // Each icon's code is mapped to its loaded texture, so drawing that code shows the picture.
    m_pFont->SetPageTexture(icon.m_nCode, g_pTextureManager->Load(icon.m_szFile), kKeyIconFlags, 1.0f);
  }
  // Cleared so later texture loads are not looked for in the key icon directory.
  g_pTextureManager->m_szBaseDirectory[0] = '\0';
}

CResourceFont* GetFontResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceFont*>(manager->GetResource("Font", name.GetText()));
}

}  // namespace Kestrom
