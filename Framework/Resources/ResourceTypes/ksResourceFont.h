#pragma once

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

class CFont;

namespace Kestrom {

class CResourceManager;

// A bitmap font of a ".fnt" file and its page ("Font"). Its users set the render states
// around its draws themselves. With "BindImages" exactly "True" the font also shows the key
// pictures of kKeyIcons in place of their codes; a missing picture is fatal.
class CResourceFont : public CResourceBase {
 public:
  CResourceFont(const CStr& path, const TiXmlElement* element);
  ~CResourceFont() override;

  bool IsLoaded() const override { return m_pFont != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Font"; }

  // Null while not loaded.
  CFont* GetFont() const { return m_pFont; }

 private:
  // Leaves the texture manager's directory empty.
  void BindKeyIcons();

  CFont* m_pFont = nullptr;
  bool m_bBindImages;
};

// Makes "Font" resources of ".fnt" files in "Fonts\".
class CResFontLoader : public CResFileLoader<CResourceFont> {
 public:
  CResFontLoader() : CResFileLoader("Font", "Fonts\\", ".fnt") {}
};

// Null when there is no "Font" of that name.
CResourceFont* GetFontResource(const CResourceManager* manager, const CStr& name);
// The font of the global manager's "Font" of that name; null without the manager, the
// resource or its font.
CFont* FindFont(const char* name);

}  // namespace Kestrom
