// The pause and the idle music in the real program over the demo content, driven by pushed
// SDL events at the pixels where things are drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Render/RenderStates.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Button.h"
#include "Tests/Game/GameScript.h"

using Pannato::CGame;

namespace {

SPlace SpawnerPlace(const CGame& game, const char* name) {
  const Vector4 at = game.GetLevelData()->FindSpawner(name)->GetNode()->GetPosition();
  return OnScreen(at.x, at.y, at.z);
}

size_t ItemsOnPlates(const CGame& game) {
  size_t items = 0;
  for (Pannato::CDishSlot* plate : game.GetLevelData()->GetDishSlots())
    items += plate->GetDish().GetIngredients().size();
  return items;
}

TEST(GamePause, EscapeAndThePauseButtonPauseOnlyThePauseScreensRunAndNoClickReachesTheKitchen) {
  SGameFolders folders;
  CRecordingScreens screens;
  CProbeSound effect;
  float clock = 0.0f;
  int pauseUpdates = 0;
  CScript script;
  script.Then([](CGameRun& run) { return run.Game().GetGameState() == CGame::GS_SERVING; })
      .Then([&effect](CGameRun& run) {
        run.Game().GetSoundPlayer()->SetEffectSound(1, &effect);
        return true;
      })
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([&](CGameRun& run) {
        if (!run.Game().IsPaused()) return false;
        EXPECT_TRUE(screens.m_pPause->m_bVisible);
        EXPECT_FALSE(run.Game().GetPauseButton()->IsVisible());
        EXPECT_EQ(effect.m_nPauses, 1) << "every effect paused";
        clock = run.Game().GetDayClock();
        pauseUpdates = screens.m_pPause->m_nUpdates;
        return true;
      })
      .Then(Wait(10))
      .Then([&](CGameRun& run) {
        EXPECT_EQ(run.Game().GetDayClock(), clock) << "the day stands";
        EXPECT_GE(screens.m_pPause->m_nUpdates, pauseUpdates + 10);
        const SPlace bun = SpawnerPlace(run.Game(), "BreadHamburger");
        run.PushClick(bun.x, bun.y);
        return true;
      })
      .Then(Wait(3))
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([](CGameRun& run) { return !run.Game().IsPaused(); })
      .Then(Wait(10))
      .Then([&](CGameRun& run) {
        EXPECT_GT(run.Game().GetDayClock(), clock);
        EXPECT_EQ(effect.m_nResumes, 1) << "every effect resumed";
        EXPECT_FALSE(screens.m_pPause->m_bVisible);
        EXPECT_EQ(ItemsOnPlates(run.Game()), 0u) << "the click while paused did nothing";
        EXPECT_FALSE(run.Game().GetCookingManager()->IsClickLatched());
        // The same click now puts a bun on a plate.
        const SPlace bun = SpawnerPlace(run.Game(), "BreadHamburger");
        run.PushClick(bun.x, bun.y);
        return true;
      })
      .Then([](CGameRun& run) { return ItemsOnPlates(run.Game()) == 1; })
      .Then([](CGameRun& run) {
        const Kestrom::SLayoutObject& button = *run.Game().GetPauseButton()->m_pObject;
        const SPlace place = OnScreen(button.m_fX, button.m_fY);
        run.PushClick(place.x, place.y);
        return true;
      })
      .Then([&](CGameRun& run) {
        if (!run.Game().IsPaused()) return false;
        EXPECT_EQ(effect.m_nPauses, 2);
        EXPECT_EQ(ItemsOnPlates(run.Game()), 1u);
        return true;
      });
  CGameRun run(screens, std::ref(script));
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(script.Done(), script.Count());
}

TEST(GamePause, ThePauseMenusMainMenuRequestSavesAndFinishesTheState) {
  SGameFolders folders;
  CRecordingScreens screens;
  const SFinishedRun run = RunToFinish(screens, [&screens](CGame& game) {
    Kestrom::SEvent pause;
    pause.m_nType = CGame::EVENT_PAUSE;
    game.HandleEvent(pause);
    screens.m_pPause->m_bMainMenu = true;
  });
  EXPECT_TRUE(run.m_bLeft);
  EXPECT_EQ(run.m_nFrames, 1);
  EXPECT_EQ(run.m_nSaves, 1);
}

// A frame that stalls the main thread over a second: the idle sensor's callback pauses the
// music and raises the flag; the next frame clears it and the music plays on.
TEST(GameIdle, AStalledFramePausesTheMusicUntilTheNextFrame) {
  SGameFolders folders;
  CRecordingScreens screens;
  ISoundOGG* music = nullptr;
  CScript script;
  script
      .Then([&music](CGameRun& run) {
        const Pannato::CSoundPlayer& player = *run.Game().GetSoundPlayer();
        if (player.GetCurrentMusicSlot() < 0) return false;
        music = player.GetMusic(player.GetCurrentMusicSlot());
        return music->IsPlaying() && !music->IsPaused();
      })
      .Then([&music](CGameRun&) {
        SleepSeconds(1.5f);
        EXPECT_TRUE(Pannato::g_bIdleRan);
        EXPECT_TRUE(music->IsPaused());
        return true;
      })
      .Then([&music](CGameRun&) {
        EXPECT_FALSE(Pannato::g_bIdleRan);
        EXPECT_FALSE(music->IsPaused());
        EXPECT_TRUE(music->IsPlaying());
        return true;
      });
  CGameRun run(screens, std::ref(script));
  run.m_SetUp = [](CGameRun&) { AddIdleCallback(GameFrameCallback); };
  ASSERT_TRUE(run.Run());
  RemoveIdleCallback(GameFrameCallback);
  EXPECT_EQ(script.Done(), script.Count());
}

}  // namespace
