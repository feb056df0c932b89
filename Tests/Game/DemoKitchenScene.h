#pragma once

// The first demo kitchen's first day under the game's camera, for the kitchen's pixel and
// playing tests: the demo content, the catalogue, a player, the level loaded and the table
// and the environment's props set up as the game state sets them up.

#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Table.h"
#include "Tests/Game/DemoKitchenGround.h"

// The context also lends the level and a sound player without sounds.
struct SKitchenScene : SDemoKitchenGround {
  SKitchenScene() {
    Pannato::CContext::Get()->m_pSoundPlayer = &sounds;
    Pannato::CContext::Get()->m_pLevelData = &level;
    table.Load(&scene);
    props.Load(&scene);
    level.Load(0, 0);
    table.SetLayout(level.GetTableLayout());
    props.SetLayout(level.GetUpgradesLayout());
  }
  ~SKitchenScene() { level.Unload(); }

  uint32_t PixelAt(float x, float y) { return ScenePixelAt(scene, x, y); }

  Pannato::CSoundPlayer sounds;
  Pannato::CTable table;
  Pannato::CEnvProps props;
  Pannato::CLevelData level{&scene, &resources.Manager()};
};
