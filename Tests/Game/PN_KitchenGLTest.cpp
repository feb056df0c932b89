#include <gtest/gtest.h>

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

using namespace Pannato;

namespace {

// The first demo kitchen's first day under the game's camera: the table and the
// environment's props drawn as the game state draws them.
struct SKitchenScene {
  SKitchenScene() {
    MountDemoContent(folder, false);
    Kestrom::CResourceManager::SetGlobal(&resources.Manager());
    resources.LoadList("App/Configs/Pannato_Resources.xml");
    data.Load();
    CDataIniter::InitProfile(profile);
    CContext::Create();
    CContext::Get()->m_pGameData = &data;
    CContext::Get()->m_pSoundPlayer = &sounds;
    CContext::Get()->m_pEventManager = &events;
    CContext::Get()->m_pLevelData = &level;
    player = std::make_unique<CPlayer>();
    player->SetProfile(&profile);
    CContext::Get()->m_pPlayer = player.get();
    scene.AddGroupAfter("Game_Group", "Default");
    AddGameSceneGroups(scene, "Game_Group");
    table.Load(&scene);
    props.Load(&scene);
    level.Load(0, 0);
    table.SetLayout(level.GetTableLayout());
    props.SetLayout(level.GetUpgradesLayout());
  }
  ~SKitchenScene() {
    level.Unload();
    delete CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  uint32_t PixelAt(float x, float y) { return ScenePixelAt(scene, x, y); }

  CMenuCamera camera;
  CVfsFolder folder;
  TestSupport::CFrameworkResources resources;
  Kestrom::CSceneManager scene;
  CGameData data;
  CSoundPlayer sounds;
  Kestrom::CEventManager events;
  SProfile profile;
  std::unique_ptr<CPlayer> player;
  CTable table;
  CEnvProps props;
  CLevelData level{&scene, &resources.Manager()};
};

uint8_t Red(uint32_t colour) { return uint8_t(colour >> 16); }
uint8_t Blue(uint32_t colour) { return uint8_t(colour); }

}  // namespace

TEST(KitchenGL, TheTableAndThePropsOfTheUpgradeLevelAreDrawn) {
  RunRenderEngine([] {
    SKitchenScene s;
    s.level.ApplyUpgrades();
    EXPECT_NE(s.PixelAt(0.0f, -0.6f) & 0x00FFFFFF, 0u) << "the counter";
    EXPECT_NE(s.PixelAt(0.0f, 0.45f) & 0x00FFFFFF, 0u) << "the back wall";
    // The lamp: blue at level 0, warm at level 2.
    const uint32_t base = s.PixelAt(-0.9f, 0.75f);
    EXPECT_GT(Blue(base), 230) << std::hex << base;
    EXPECT_LT(Red(base), 110) << std::hex << base;
    s.profile.m_aUpgrades[0][kUpgradeEnvironmentLevelWord + 0] = 2;
    s.level.ApplyUpgrades();
    const uint32_t upgraded = s.PixelAt(-0.9f, 0.75f);
    EXPECT_GT(Red(upgraded), 170) << std::hex << upgraded;
    EXPECT_LT(Blue(upgraded), 180) << std::hex << upgraded;
  });
}
