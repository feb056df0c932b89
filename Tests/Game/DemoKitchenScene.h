#pragma once

// The first demo kitchen's first day under the game's camera, for the kitchen's pixel and
// playing tests: the demo content, the catalogue, a player, the level loaded and the table
// and the environment's props set up as the game state sets them up.

#include <memory>

#include "Framework/App/ksEventManager.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Table.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Tests/Framework/Scene/SceneFrame.h"

// The context lends what the level needs; the sound player has no sounds.
struct SKitchenScene {
  SKitchenScene() {
    MountDemoContent(folder, false);
    Kestrom::CResourceManager::SetGlobal(&resources.Manager());
    resources.LoadList("App/Configs/Pannato_Resources.xml");
    data.Load();
    Pannato::CDataIniter::InitProfile(profile);
    Pannato::CContext::Create();
    Pannato::CContext::Get()->m_pGameData = &data;
    Pannato::CContext::Get()->m_pSoundPlayer = &sounds;
    Pannato::CContext::Get()->m_pEventManager = &events;
    Pannato::CContext::Get()->m_pLevelData = &level;
    player = std::make_unique<Pannato::CPlayer>();
    player->SetProfile(&profile);
    Pannato::CContext::Get()->m_pPlayer = player.get();
    scene.AddGroupAfter("Game_Group", "Default");
    Pannato::AddGameSceneGroups(scene, "Game_Group");
    table.Load(&scene);
    props.Load(&scene);
    level.Load(0, 0);
    table.SetLayout(level.GetTableLayout());
    props.SetLayout(level.GetUpgradesLayout());
  }
  ~SKitchenScene() {
    level.Unload();
    delete Pannato::CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  uint32_t PixelAt(float x, float y) { return ScenePixelAt(scene, x, y); }

  CMenuCamera camera;
  CVfsFolder folder;
  TestSupport::CFrameworkResources resources;
  Kestrom::CSceneManager scene;
  Pannato::CGameData data;
  Pannato::CSoundPlayer sounds;
  Kestrom::CEventManager events;
  Pannato::SProfile profile;
  std::unique_ptr<Pannato::CPlayer> player;
  Pannato::CTable table;
  Pannato::CEnvProps props;
  Pannato::CLevelData level{&scene, &resources.Manager()};
};

