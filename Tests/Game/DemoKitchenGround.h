#pragma once

// What the demo kitchen's kits stand on: the game's camera, the demo content mounted, the
// game's resources and catalogue read, a fresh profile with a player on it, the game's scene
// groups, and a context lending the catalogue, the event manager and the player. The kit
// lends its own level and sound player to the context; it unloads its level in its own
// destructor, before its members (the sound player among them) go, and the context goes after
// them.

#include <memory>

#include "Framework/App/ksEventManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tests/Framework/Scene/SceneFrame.h"

struct SDemoKitchenGround {
  SDemoKitchenGround() {
    MountDemoContent(folder, false);
    Kestrom::CResourceManager::SetGlobal(&resources.Manager());
    resources.LoadList("App/Configs/Pannato_Resources.xml");
    data.Load();
    Pannato::CDataIniter::InitProfile(profile);
    Pannato::CContext::Create();
    Pannato::CContext& context = *Pannato::CContext::Get();
    context.m_pGameData = &data;
    context.m_pEventManager = &events;
    player = std::make_unique<Pannato::CPlayer>();
    player->SetProfile(&profile);
    context.m_pPlayer = player.get();
    scene.AddGroupAfter("Game_Group", "Default");
    Pannato::AddGameSceneGroups(scene, "Game_Group");
  }
  ~SDemoKitchenGround() {
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }
  SDemoKitchenGround(const SDemoKitchenGround&) = delete;
  SDemoKitchenGround& operator=(const SDemoKitchenGround&) = delete;

  CMenuCamera camera;
  CVfsFolder folder;
  TestSupport::CFrameworkResources resources;
  Kestrom::CSceneManager scene;
  Pannato::CGameData data;
  Kestrom::CEventManager events;
  Pannato::SProfile profile;
  std::unique_ptr<Pannato::CPlayer> player;
};
