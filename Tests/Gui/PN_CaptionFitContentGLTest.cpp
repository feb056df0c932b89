// The demo's captions as drawn at 4:3 in every written language: each button's text inside
// the straight part of its button, each other text of a screen inside the screen.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Src/Gui/PN_Languages.h"
#include "Tests/Gui/MenuScreenKit.h"

namespace {

const float kVirtualLeft = 1792.0f, kVirtualRight = 2304.0f;

struct SCaption {
  std::string where;  // document and item, or layout and object
  const Kestrom::SLayoutObject* text;
  const Kestrom::SLayoutObject* button;  // none: the screen is its box
};

// Drawn as the text node draws it: its size, alignment and wrap at its place.
STextBox DrawnBox(const Kestrom::SLayoutObject& text, const char* phrase) {
  CFont& font = *text.m_pFont;
  Vector4 screen;
  EXPECT_TRUE(ProjectToScreen(Vector3{text.m_fX, text.m_fY, 0, 0}, &screen));
  font.SetWrapWidth(text.m_bJustify ? text.m_fWrapWidth : 65535.0f);
  font.SetPosition(screen.x, screen.y);
  font.SetScale(text.m_fFontSize / font.GetLineHeight());
  font.FitAspectToWindow();
  font.SetAlignment(text.m_nHorizAlign, text.m_nVertAlign);
  font.GetTextSize(phrase, 0, nullptr, nullptr);
  return font.GetTextBox();
}

// The part of a button between its rounded ends (each half its height wide), on the screen.
STextBox StraightPart(const Kestrom::SLayoutObject& button) {
  const float inset = button.m_fWidth / 2 - button.m_fHeight / 2;
  Vector4 low, high;
  EXPECT_TRUE(ProjectToScreen(Vector3{button.m_fX - inset, button.m_fY - button.m_fHeight / 2, 0, 0}, &low));
  EXPECT_TRUE(ProjectToScreen(Vector3{button.m_fX + inset, button.m_fY + button.m_fHeight / 2, 0, 0}, &high));
  return {low.x, std::min(low.y, high.y), high.x, std::max(low.y, high.y)};
}

bool Inside(const STextBox& inner, const STextBox& outer) {
  return inner.fLeft >= outer.fLeft && inner.fRight <= outer.fRight && inner.fTop >= outer.fTop &&
         inner.fBottom <= outer.fBottom;
}

// The layout of that name, loaded now when its list leaves it to its owner (the comics').
const Kestrom::CLayout2D* LoadedLayout(CMenuScreenKit& kit, const char* name) {
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(&kit.Resources(), name);
  if (resource && !resource->IsLoaded()) resource->Load();
  return resource ? resource->GetLayout() : nullptr;
}

// The demo's GUI layouts that the resource lists name, by name.
std::vector<std::pair<std::string, const Kestrom::CLayout2D*>> DemoLayouts(CMenuScreenKit& kit) {
  std::vector<std::pair<std::string, const Kestrom::CLayout2D*>> layouts;
  for (const SArchiveFile& file : DemoContent()) {
    const std::string& path = file.m_szPath;
    if (path.rfind("App/Gui/", 0) != 0 || path.find(".2dl") == std::string::npos) continue;
    const std::string name = path.substr(8, path.size() - 12);
    if (const Kestrom::CLayout2D* layout = LoadedLayout(kit, name.c_str())) layouts.emplace_back(name, layout);
  }
  return layouts;
}

// The document's items, those of its windows among them.
std::vector<const TiXmlElement*> GuiItems(const TiXmlElement& root) {
  std::vector<const TiXmlElement*> items;
  for (const TiXmlElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->ValueStr() == "GuiItem") items.push_back(child);
    if (child->ValueStr() == "Window") {
      const std::vector<const TiXmlElement*> inner = GuiItems(*child);
      items.insert(items.end(), inner.begin(), inner.end());
    }
  }
  return items;
}

// Every button of the demo's GUI documents that draws a phrase, and every other text of the
// loaded layouts that reads the dictionary.
std::vector<SCaption> Captions(CMenuScreenKit& kit) {
  std::vector<SCaption> captions;
  std::set<const Kestrom::SLayoutObject*> onButtons;
  const auto demoLayouts = DemoLayouts(kit);
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath.rfind("App/Gui/", 0) != 0 || file.m_szPath.find(".xml") == std::string::npos) continue;
    TiXmlDocument document;
    document.Parse(std::string(file.m_aData.begin(), file.m_aData.end()).c_str());
    // A document without a layout of its own (the comics') serves every layout with its items.
    const char* layoutName = document.RootElement()->Attribute("Layout");
    std::vector<const Kestrom::CLayout2D*> layouts;
    if (layoutName) {
      layouts.push_back(LoadedLayout(kit, layoutName));
    } else {
      for (const auto& named : demoLayouts) layouts.push_back(named.second);
    }
    for (const Kestrom::CLayout2D* layout : layouts) {
      if (!layout) continue;
      for (const TiXmlElement* item : GuiItems(*document.RootElement())) {
        const char* text = item->Attribute("UseTextObject");
        const Kestrom::SLayoutObject* object = text ? layout->Find(text) : nullptr;
        if (!object) continue;
        onButtons.insert(object);
        if (object->m_nTextSource != Kestrom::SLayoutObject::kDictionaryText) continue;
        captions.push_back(
            {file.m_szPath + " " + item->Attribute("Name"), object, layout->Find(item->Attribute("Object"))});
      }
    }
  }
  for (const auto& [name, layout] : demoLayouts) {
    for (uint32_t i = 0; i < layout->GetCount(); ++i) {
      const Kestrom::SLayoutObject* object = layout->GetObject(i);
      if (object->m_nKind != Kestrom::SLayoutObject::kText ||
          object->m_nTextSource != Kestrom::SLayoutObject::kDictionaryText)
        continue;
      if (onButtons.count(object)) continue;
      captions.push_back({name + " " + object->m_szName.GetText(), object, nullptr});
    }
  }
  return captions;
}

}  // namespace

TEST(CaptionFitContentGL, EveryCaptionFitsItsButtonOrTheScreenInEveryWrittenLanguage) {
  RunRenderEngine([] {
    const int savedLanguage = g_nLanguageIndex;
    CMenuScreenKit kit;
    kit.Start();
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Menu_Resources.xml");
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Pannato_Resources.xml");
    CMenuCamera camera;
    camera.m_Camera.Apply();
    ASSERT_FLOAT_EQ(GetAspectRatio(), 4.0f / 3.0f);
    const std::vector<SCaption> captions = Captions(kit);
    ASSERT_GT(captions.size(), 60u) << "the menus' and shops' buttons and texts";
    // The languages the demo writes out, each with its button; the others read one of theirs.
    for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
      if (!Pannato::GameLanguageAt(language).m_szButton) continue;
      g_nLanguageIndex = language;
      Kestrom::CXmlDictionary dictionary;
      dictionary.Load("App/Configs/GameDictionary.xml");
      for (const SCaption& caption : captions) {
        const char* phrase = dictionary.GetPhrase(caption.text->m_szPhraseId.GetText());
        const STextBox drawn = DrawnBox(*caption.text, phrase);
        const STextBox box =
            caption.button ? StraightPart(*caption.button) : STextBox{kVirtualLeft, -1e9f, kVirtualRight, 1e9f};
        EXPECT_TRUE(Inside(drawn, box)) << Kestrom::kLanguages[language].m_szCode << " " << caption.where << " \""
                                        << phrase << "\": " << drawn.fLeft << ".." << drawn.fRight << " x "
                                        << drawn.fTop << ".." << drawn.fBottom << " in " << box.fLeft << ".."
                                        << box.fRight << " x " << box.fTop << ".." << box.fBottom;
      }
    }
    g_nLanguageIndex = savedLanguage;
  });
}
