// The pause and the idle music in the real program over the demo content, driven by pushed
// SDL events at the pixels where things are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/Render/RenderStates.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_EffectPlayer.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_OpeningSign.h"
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

// The ages of the particles of the effects' emitters, slot by slot; -1 for a dead one.
std::vector<float> ParticleAges(const std::vector<CEffectGroup*>& effects) {
  std::vector<float> ages;
  for (const CEffectGroup* effect : effects) {
    for (CEffectBase* element : effect->m_aElements) {
      if (const auto* emitter = dynamic_cast<const CElemStandartEmiter*>(element)) {
        for (const SParticle& particle : emitter->m_aPool) ages.push_back(particle.m_bAlive ? particle.m_fAge : -1.0f);
      }
    }
  }
  return ages;
}

// Every particle alive then and now aged by more than nothing and at most a few frames: the
// effects went on from where they stood. False when none lived through.
bool AgedByFrames(const std::vector<float>& then, const std::vector<float>& now) {
  const float kFewFrames = 3.0f * float(kSteppedPassSeconds);
  int lived = 0;
  for (size_t i = 0; i < then.size() && i < now.size(); ++i) {
    if (then[i] < 0.0f || now[i] < then[i]) continue;  // dead then, or born again since
    EXPECT_GT(now[i], then[i]) << "slot " << i;
    EXPECT_LE(now[i] - then[i], kFewFrames) << "slot " << i;
    ++lived;
  }
  return lived > 0;
}

std::vector<CEffectGroup*> Bursts(const CGame& game) {
  std::vector<CEffectGroup*> bursts;
  for (int32_t i = 0; i < Pannato::CEffectPlayer::kBurstCount; ++i)
    bursts.push_back(game.GetEffectPlayer()->GetEffect(Pannato::CEffectPlayer::kFirstBurst + i));
  return bursts;
}

// What a pause must leave as it stands: the effects' particles, the celebration, the sign and
// the day's state.
struct SPausedDay {
  std::vector<float> ages;
  float celebration = 0.0f, sign = 0.0f;
  int32_t state = CGame::GS_NONE;

  static SPausedDay Of(const CGame& game, const std::vector<CEffectGroup*>& effects) {
    return {ParticleAges(effects), game.GetEffectPlayer()->GetCelebrationProgress(),
            game.GetOpeningSign()->GetProgress(), game.GetGameState()};
  }
};

// Escape, 30 frames paused, Escape: the day and its effects stand still meanwhile and go on
// from there.
void PauseAWhile(CScript& script, const std::vector<CEffectGroup*>& effects, const char* what) {
  auto paused = std::make_shared<SPausedDay>();
  script.Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([&effects, paused](CGameRun& run) {
        if (!run.Game().IsPaused()) return false;
        *paused = SPausedDay::Of(run.Game(), effects);
        EXPECT_GT(std::count_if(paused->ages.begin(), paused->ages.end(), [](float age) { return age > 0.0f; }), 0);
        return true;
      })
      .Then(Wait(30))
      .Then([&effects, paused, what](CGameRun& run) {
        const SPausedDay now = SPausedDay::Of(run.Game(), effects);
        EXPECT_TRUE(run.Game().IsPaused());
        EXPECT_EQ(now.ages, paused->ages) << what << " stands still";
        EXPECT_EQ(now.celebration, paused->celebration) << what;
        EXPECT_EQ(now.sign, paused->sign) << what << ": the sign stands still";
        EXPECT_EQ(now.state, paused->state) << what;
        return true;
      })
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([&effects, paused](CGameRun& run) {
        if (run.Game().IsPaused()) return false;
        EXPECT_TRUE(AgedByFrames(paused->ages, ParticleAges(effects))) << "no particle lived through the pause";
        return true;
      });
}

// The grill's smoke while it cooks, then the won day's bursts as its sign swings in: paused,
// each stands where it was; resumed, each goes on from there.
TEST(GamePause, TheDaysEffectsStandStillWhilePausedAndGoOnFromWhereTheyWere) {
  SGameFolders folders;
  CRecordingScreens screens;
  std::vector<CEffectGroup*> effects;
  CScript script;
  script.Then([](CGameRun& run) { return run.Game().GetGameState() == CGame::GS_SERVING; })
      .Then([&effects](CGameRun& run) {
        const Pannato::CLevelData& level = *run.Game().GetLevelData();
        Pannato::CFoodTransformator& grill = *level.GetDevices()[0];
        EXPECT_TRUE(grill.Put(level.FindSpawner("HamRaw")->Take()));
        effects = {grill.m_pEffect};
        return true;
      })
      .Then(Wait(20));
  PauseAWhile(script, effects, "the grill's smoke");
  script
      .Then([&effects](CGameRun& run) {
        CGame& game = run.Game();
        game.GetPlayer()->AddMoney(game.GetLevelData()->GetMinimumMoneyToWin() + 1.0f);
        Kestrom::SEvent over;
        over.m_nType = CGame::EVENT_DAY_OVER;
        game.HandleEvent(over);
        EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_WON);
        effects = Bursts(game);
        return true;
      })
      .Then(Wait(30));
  PauseAWhile(script, effects, "the won day's celebration");
  // Left paused, for the menu: the effects play there.
  script.Then(PressKey(SDL_SCANCODE_ESCAPE)).Then([&screens](CGameRun& run) {
    if (!run.Game().IsPaused()) return false;
    screens.m_pPause->m_bMainMenu = true;
    return true;
  });
  CGameRun run(screens, std::ref(script));
  run.m_Config = Pannato::CGameStateConfig(1, 0);
  bool held = true;
  run.m_Finish = [&held](CGameRun&) { held = !CEffectManager::Get() || CEffectManager::Get()->IsHeld(); };
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(script.Done(), script.Count());
  EXPECT_TRUE(run.m_bLeft);
  EXPECT_FALSE(held) << "the effects held after the game was left";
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
