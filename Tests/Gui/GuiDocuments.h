#pragma once

// GUI documents over the interface tests' layouts: the fixture documents of Tests/Gui/Fixtures
// and documents of a test's own in "Gui\" of loose or packed content, a scene, an event
// manager and a context lending it, and an owner that records every event it receives.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Support/SourceFile.h"
#include "Tests/Gui/GuiLayouts.h"

// One received event: its type and what its payload says (the id, the item's id, or 1/0).
struct SGuiEventSeen {
  int32_t type;
  int32_t value;
  bool operator==(const SGuiEventSeen&) const = default;
};

class CRecordingOwner : public Kestrom::IEventHandler {
 public:
  int HandleEvent(const Kestrom::SEvent& event) override {
    int32_t value = 0;
    if (const auto* id = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs)) value = id->m_nValue;
    if (const auto* shown = dynamic_cast<const Kestrom::CBoolEventArgs*>(event.m_pArgs)) value = shown->m_bValue;
    if (const auto* item = dynamic_cast<const Pannato::CGuiItemEventArgs*>(event.m_pArgs)) value = item->m_pItem->m_nId;
    m_aSeen.push_back({event.m_nType, value});
    return kKeepDelivering;
  }
  bool AcceptsType(int32_t) override { return true; }

  std::vector<SGuiEventSeen> m_aSeen;
};

// The layout every document test stands on: "root/win/a" and "root/window" share the
// beginning "root/win" with each other, not with "Root/win/b"; "corner" has its lower left
// corner in the middle of the screen.
inline SLayoutFile GuiTestLayout() {
  SLayoutFile file;
  file.resources = {CheckerTexture(), SheetAnimation()};
  SLayoutObjectRecord button = LayoutObject("Sprite2D", "root/win/a", "Texture", "Checker");
  button.width = 0.4f, button.height = 0.2f;
  SLayoutObjectRecord area = LayoutObject("Dummy", "root/window");
  area.x = -0.5f, area.width = 0.2f, area.height = 0.2f;
  SLayoutObjectRecord label = LayoutObject("Text", "title");
  label.text = "Title";
  SLayoutObjectRecord phrase = LayoutObject("Text", "phrase");
  phrase.dictionary = true, phrase.phraseId = "Key";
  SLayoutObjectRecord corner = LayoutObject("Dummy", "corner");
  corner.x = corner.y = 0.1f, corner.width = corner.height = 0.2f;
  file.objects = {button,
                  area,
                  LayoutObject("Sprite2D", "Root/win/b", "Texture", "Checker"),
                  LayoutObject("Sprite2D", "anim", "TexAnim", "Sheet"),
                  label,
                  phrase,
                  LayoutObject("Sprite2D", "over", "Texture", "Checker"),
                  LayoutObject("Sprite2D", "BackgroundTile", "Texture", "Checker"),
                  LayoutObject("Sprite2D", "extra/idle", "Texture", "Checker"),
                  LayoutObject("Sprite2D", "extra/over", "Texture", "Checker"),
                  corner};
  return file;
}

// A document's file as the documents below find it.
inline SArchiveFile DocumentFile(const char* name, const std::string& text) {
  return {std::string("Gui/") + name + ".xml", {text.begin(), text.end()}};
}

// The layout "GuiTest" and the files of Tests/Gui/Fixtures, in "Gui/": the documents
// "GuiTest" and "Empty", their phrases and the resource list "Gui/GuiTest_Resources.xml".
inline std::vector<SArchiveFile> GuiFixtureFiles() {
  std::vector<SArchiveFile> files = {LayoutFile("GuiTest", GuiTestLayout())};
  const std::filesystem::path fixtures = std::filesystem::path(PANNATO_SOURCE_DIR) / "Tests/Gui/Fixtures";
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    const std::string bytes = ReadSourceFile(("Tests/Gui/Fixtures/" + entry.path().filename().string()).c_str());
    files.push_back({"Gui/" + entry.path().filename().string(), {bytes.begin(), bytes.end()}});
  }
  return files;
}

class CGuiDocuments {
 public:
  // The fixtures and the files given, in loose or packed content, the fixtures' resources
  // made and their phrases read.
  explicit CGuiDocuments(bool packed = false, std::vector<SArchiveFile> files = {})
      : m_Layouts(packed, WithFixtures(std::move(files))) {
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pEventManager = &m_Events;
    Pannato::CContext::Get()->m_pDictionary = &m_Dictionary;
    m_Events.AddHandler(&m_Owner);
    Kestrom::CResourceManager::SetGlobal(&m_Layouts.m_Resources.Manager());
    m_Layouts.m_Resources.LoadList("Gui/GuiTest_Resources.xml");
    m_Dictionary.Load("Gui/GuiTestPhrases.xml");
    m_pLayout = Kestrom::GetLayout2DResource(&m_Layouts.m_Resources.Manager(), "GuiTest");
  }
  ~CGuiDocuments() {
    for (Pannato::CGuiScreen* screen : m_aScreens) delete screen;
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  // The screen of a fixture document or of one given at construction ("Gui/<name>.xml"),
  // initialised into the group "Default", its items telling the owner given (registered
  // already) or the recording one.
  Pannato::CGuiScreen& Load(const char* name, Kestrom::IEventHandler* owner = nullptr) {
    if (!Kestrom::GetBufferResource(&m_Layouts.m_Resources.Manager(), name)) {
      const std::string xml = std::string("<Buffer Name='") + name + "' FileName='Gui\\" + name + ".xml'/>";
      m_Layouts.m_Resources.Create(xml.c_str());
    }
    Pannato::CGuiScreen* screen = nullptr;
    Pannato::CGuiLoader loader(&m_Layouts.m_Resources.Manager(), &m_Scene, Pannato::CContext::Get());
    loader.Load(owner ? *owner : m_Owner, screen, name, "Default", nullptr);
    m_aScreens.push_back(screen);
    return *screen;
  }
  // The screen of a document written now, into loose content.
  Pannato::CGuiScreen& Load(const char* name, const std::string& text) {
    m_Layouts.AddLoose(DocumentFile(name, text));
    return Load(name);
  }

  CGuiLayouts m_Layouts;
  Kestrom::CSceneManager m_Scene;
  Kestrom::CEventManager m_Events;
  Kestrom::CXmlDictionary m_Dictionary;
  CRecordingOwner m_Owner;
  Kestrom::CResourceLayout2D* m_pLayout;
  std::vector<Pannato::CGuiScreen*> m_aScreens;

 private:
  static std::vector<SArchiveFile> WithFixtures(std::vector<SArchiveFile> files) {
    for (SArchiveFile& file : GuiFixtureFiles()) files.push_back(std::move(file));
    return files;
  }
};
