#pragma once

// The menu screens' ground: the demo content with the files a test adds, mounted loose, a
// started asset module and render module (its scene and camera), a context lending an event
// manager, a dictionary and a player on a profile of the test's, and the scene groups the
// comics draw in. Runs inside RunRenderEngine.

#include <memory>
#include <string>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Support/DemoContent.h"
#include "Support/ResourceElements.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

class CMenuScreenKit {
 public:
  CMenuScreenKit() {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Profile.m_nAvatar = -1;
  }
  ~CMenuScreenKit() {
    m_pPlayer.reset();
    delete Pannato::CContext::Get();
    if (m_bStarted) {
      m_Render.Stop();
      m_Assets.Stop();
    }
  }

  // Before Start.
  void Add(const std::string& path, const std::string& bytes) { m_Folder.Add(path, bytes); }
  void AddLayout(const char* name, const SLayoutFile& layout) {
    Add(std::string("App/Gui/") + name + ".2dl", WriteLayout2D(layout));
  }
  void AddDocument(const char* name, const std::string& text) { Add(std::string("App/Gui/") + name + ".xml", text); }

  void Start() {
    m_Folder.Mount(false);
    m_Assets.Start();
    m_Render.Start();
    m_bStarted = true;
    Kestrom::CSceneManager& scene = Scene();
    scene.AddGroupBefore("Comics", "SystemInfo");
    scene.AddGroupAfter("ComicsFrame", "Comics");
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pEventManager = &m_Events;
    Pannato::CContext::Get()->m_pDictionary = &m_Dictionary;
    m_pPlayer = std::make_unique<Pannato::CPlayer>();
    m_pPlayer->SetProfile(&m_Profile);
    Pannato::CContext::Get()->m_pPlayer = m_pPlayer.get();
  }

  // A resource element as a list names it, below the content folder.
  void Create(const char* xml) { TestSupport::CreateListedResource(Resources(), xml, ""); }

  Kestrom::CResourceManager& Resources() { return *m_Assets.GetResourceManager(); }
  Kestrom::CSceneManager& Scene() { return *m_Render.GetSceneManager(); }

  Pannato::SProfile m_Profile = {};
  Kestrom::CEventManager m_Events;
  Kestrom::CXmlDictionary m_Dictionary;

 private:
  CVfsFolder m_Folder;
  Kestrom::CAssetModule m_Assets;
  Kestrom::CRenderModule m_Render;
  std::unique_ptr<Pannato::CPlayer> m_pPlayer;
  bool m_bStarted = false;
};
