#pragma once

// The menu screens' ground: the demo content, the system message's pictures and the files a
// test adds, mounted loose, a
// started asset module and render module (its scene and camera), a context lending an event
// manager, a dictionary and a player on a profile of the test's, an input module whose main
// button the test holds and lets go, and the scene groups the
// comics draw in; on request a save module whose saver writes below a scratch APPDATA, the
// player's profile then being the record's first. Runs inside RunRenderEngine.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SaveModuleWriter.h"
#include "Support/DemoContent.h"
#include "Support/ResourceElements.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Tools/ContentBuilder/Writers/DemoSystemMessage.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

class CMenuScreenKit {
 public:
  CMenuScreenKit() {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    for (const SArchiveFile& file : MakeDemoSystemMessage()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Profile.m_nAvatar = -1;
  }
  ~CMenuScreenKit() {
    m_pPlayer.reset();
    m_Saves.Stop();
    m_Inputs.Stop();
    s_bMainButtonDown = false;
    delete Pannato::CContext::Get();
    if (m_bStarted) {
      m_Render.Stop();
      m_Assets.Stop();
    }
  }

  // Before Start.
  void Add(const std::string& path, const std::string& bytes) { m_Folder.Add(path, bytes); }
  void AddLayout(const char* name, const SLayoutFile& layout) {
    Add(std::string("App/Gui/").append(name).append(".2dl"), WriteLayout2D(layout));
  }
  void AddDocument(const char* name, const std::string& text) {
    Add(std::string("App/Gui/").append(name).append(".xml"), text);
  }
  // A screen's layout and document of one name, made resources by Start, with a scene group
  // of that name.
  void AddScreen(const char* name, const SLayoutFile& layout, const std::string& document) {
    AddLayout(name, layout);
    AddDocument(name, document);
    m_aScreens.push_back(name);
  }

  // Packed content holds what was added before.
  void Start(bool packed = false) {
    if (packed) m_Folder.Pack();
    m_Folder.Mount(packed);
    m_Assets.Start();
    m_Render.Start();
    m_Inputs.Start();
    m_Inputs.GetInput()->SetActionPredicate(Kestrom::CInput::kMainAction, [] { return s_bMainButtonDown; });
    m_bStarted = true;
    Kestrom::CSceneManager& scene = Scene();
    scene.AddGroupBefore("Comics", "SystemInfo");
    scene.AddGroupAfter("ComicsFrame", "Comics");
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pEventManager = &m_Events;
    m_pDictionary = std::make_unique<Kestrom::CXmlDictionary>();  // reads the mounted content
    Pannato::CContext::Get()->m_pDictionary = m_pDictionary.get();
    m_pPlayer = std::make_unique<Pannato::CPlayer>();
    m_pPlayer->SetProfile(&m_Profile);
    Pannato::CContext::Get()->m_pPlayer = m_pPlayer.get();
    for (const std::string& name : m_aScreens) {
      Create(("<Layout2D Name='" + name + "' FileName='App\\Gui\\" + name + "'/>").c_str());
      Create(("<Buffer Name='" + name + "' FileName='App\\Gui\\" + name + ".xml'/>").c_str());
      scene.AddGroupBefore(name.c_str(), "SystemInfo");
    }
  }

  // The main button as the input reads it from this frame on.
  void SetMainButton(bool down) {
    s_bMainButtonDown = down;
    m_Inputs.GetInput()->Update(0.0f);
  }
  Kestrom::CInput& Input() { return *m_Inputs.GetInput(); }

  // After Start.
  Pannato::SSaveData& EnableSave() {
    m_Saves.Start();
    m_Saves.CreateDataSaver("Pannato", sizeof(Pannato::SSaveData), true);
    Pannato::CContext::Get()->m_pSaveWriter = &m_SaveWriter;
    auto& save = *static_cast<Pannato::SSaveData*>(m_Saves.GetDataSaver()->GetRecord());
    m_pPlayer->SetProfile(&save.m_aProfiles[0]);
    return save;
  }
  // The save file's bytes; empty before the first write.
  std::string SaveFileBytes() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_SaveFolder.GetPath())) {
      if (entry.path().extension() == ".sav") return ReadFileBytes(entry.path());
    }
    return {};
  }

  // A resource element as a list names it, below the content folder.
  void Create(const char* xml) { TestSupport::CreateListedResource(Resources(), xml, ""); }

  Kestrom::CResourceManager& Resources() { return *m_Assets.GetResourceManager(); }
  Kestrom::CSceneManager& Scene() { return *m_Render.GetSceneManager(); }

  Pannato::SProfile m_Profile = {};
  Kestrom::CEventManager m_Events;
  std::unique_ptr<Kestrom::CXmlDictionary> m_pDictionary;

 private:
  CVfsFolder m_Folder;
  Kestrom::CAssetModule m_Assets;
  Kestrom::CRenderModule m_Render;
  Kestrom::CInputModule m_Inputs;
  static inline bool s_bMainButtonDown = false;
  std::unique_ptr<Pannato::CPlayer> m_pPlayer;
  bool m_bStarted = false;
  std::vector<std::string> m_aScreens;
  static std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  CTempFolder m_SaveFolder;
  CScopedEnvironment m_AppData{"APPDATA", m_SaveFolder.GetPath().c_str()};
  Kestrom::CSaveModule m_Saves;
  Pannato::CSaveModuleWriter m_SaveWriter;
};
