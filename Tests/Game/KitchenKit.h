#pragma once

// What the kitchen's tests stand on: a file folder, every resource kind, a scene with the
// game's groups, and a context lending a catalogue (and a player, when a test gives one).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventManager.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Support/FrameworkResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

class CKitchenTest : public testing::Test {
 protected:
  CKitchenTest() {
    Kestrom::CResourceManager::SetGlobal(&m_Resources.Manager());
    m_Scene.AddGroupAfter("Game_Group", "Default");
    Pannato::AddGameSceneGroups(m_Scene, "Game_Group");
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pGameData = &m_GameData;
  }
  ~CKitchenTest() override {
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  // A layout "<name>" of dummy objects "<name>/0".."<name>/<count - 1>", object i at (i, 0),
  // 0.1 x (i + 1) wide and 0.2 high, written into the folder; registered (and loaded) with
  // the catalogue.
  void AddDummyLayout(const char* name, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(std::string(name) + "/" + std::to_string(i));
    AddLayout(name, names);
  }
  // The same with objects of those names.
  void AddLayout(const char* name, const std::vector<std::string>& objects) {
    SLayoutFile file;
    for (size_t i = 0; i < objects.size(); ++i) {
      SLayoutObjectRecord object = LayoutObject("Dummy", objects[i].c_str());
      object.x = float(i);
      object.width = 0.1f * float(i + 1);
      object.height = 0.2f;
      file.objects.push_back(object);
    }
    m_Folder.Add(std::string(name) + ".2dl", WriteLayout2D(file));
    m_aLayouts.push_back(name);
  }

  Kestrom::CResourceLayout2D* Layout(const char* name) {
    return Kestrom::GetLayout2DResource(&m_Resources.Manager(), name);
  }

  // The catalogue file, the folder mounted, then the catalogue read.
  void LoadCatalogue(const std::string& text) {
    m_Folder.Add(Pannato::CGameData::kFileName, text);
    m_Folder.Mount(false);
    for (const std::string& name : m_aLayouts) {
      m_Resources.Create(("<Layout2D Name=\"" + name + "\" FileName=\"" + name + "\"/>").c_str());
    }
    m_GameData.Load();
  }

  int32_t Food(const char* name) const { return m_GameData.GetFoodId(name); }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
  Kestrom::CSceneManager m_Scene;
  Pannato::CGameData m_GameData;
  std::vector<std::string> m_aLayouts;
};

// A kitchen test with a day's services: the events, a player over a fresh profile and the
// level, lent through the context by LendDay once the catalogue is read.
class CKitchenDayTest : public CKitchenTest {
 protected:
  void LendDay() {
    Pannato::CDataIniter::InitProfile(m_Profile);
    Pannato::CContext::Get()->m_pEventManager = &m_Events;
    Pannato::CContext::Get()->m_pLevelData = &m_Level;
    m_pPlayer = std::make_unique<Pannato::CPlayer>();
    m_pPlayer->SetProfile(&m_Profile);
    Pannato::CContext::Get()->m_pPlayer = m_pPlayer.get();
  }

  Kestrom::CEventManager m_Events;
  Pannato::SProfile m_Profile;
  std::unique_ptr<Pannato::CPlayer> m_pPlayer;
  Pannato::CLevelData m_Level{&m_Scene, &m_Resources.Manager()};
};
