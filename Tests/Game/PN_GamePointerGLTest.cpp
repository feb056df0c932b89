// The pointer a player sees in the kitchen: the game's arrow where the mouse is, hidden while
// the hand carries a food that hides it, back once the food is put back or the game pauses.
#include <gtest/gtest.h>

#include <vector>

#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/Game/PointerPixels.h"
#include "Tests/Game/GameScript.h"

using Pannato::CGame;

namespace {

// The sixth day's kitchen has the nuts, a food that hides the pointer while it is carried.
const int32_t kNutsDay = 5;
// Three points spread over the virtual screen; the second one is reused for every check made while
// carrying food.
const SPlace kPlaces[] = {{1850.0f, 1860.0f}, {2100.0f, 2000.0f}, {2240.0f, 2200.0f}};

// Null while the hand is empty, otherwise the food definition found by the carried ingredient's
// food id.
const Pannato::SFoodDef* CarriedFood(const CGame& game) {
  const Pannato::CIngredient* carried = game.GetCookingManager()->GetHandIngredient();
  return carried ? game.GetGameData()->GetFoodDef(carried->m_nFoodId) : nullptr;
}

// The frame without the carried food's own picture, which hangs where the pointer would be.
CBackBufferPixels FrameWithoutTheCarriedFood(const CGame& game) {
  // Expects food in the hand and dereferences it unchecked; the node is shown again before
  // returning.
  Kestrom::ISceneNode& food = *game.GetCookingManager()->GetHandIngredient()->m_pNode;
  Pannato::SetNodeShown(food, false);
  CBackBufferPixels frame = DrawProgramFrame();
  Pannato::SetNodeShown(food, true);
  return frame;
}

// Moves the pointer and finishes in the same frame; a Wait is needed before the move shows in a
// drawing.
CScript::Action MoveTo(SPlace place) {
  return [place](CGameRun& run) {
    run.MovePointer(place.x, place.y);
    return true;
  };
}

}  // namespace

TEST(GamePointer, TheArrowFollowsTheMouseAndACarriedNutHidesItUntilItIsPutBackOrTheGamePauses) {
  SGameFolders folders;
  CRecordingScreens screens;
  // Each use draws a fresh frame and expects the arrow at the given place.
  const auto pointerAt = [](SPlace place) {
    return [place](CGameRun&) {
      EXPECT_TRUE(PointerDrawnAt(DrawProgramFrame(), place.x, place.y)) << place.x << ", " << place.y;
      return true;
    };
  };
  CScript script;
  script.Then([](CGameRun& run) { return run.Game().GetGameState() == CGame::GS_SERVING; });
  for (const SPlace& place : kPlaces) script.Then(MoveTo(place)).Then(Wait(1)).Then(pointerAt(place));
  script
      .Then([](CGameRun& run) {
        // Projects the nuts' spawner onto the screen and clicks there to pick up a nut.
        const Vector4 at = run.Game().GetLevelData()->FindSpawner("Nuts")->GetNode()->GetPosition();
        const SPlace nuts = OnScreen(at.x, at.y, at.z);
        run.PushClick(nuts.x, nuts.y);
        return true;
      })
      .Then([](CGameRun& run) {
        const Pannato::SFoodDef* food = CarriedFood(run.Game());
        // Waits until the click has put the food in the hand.
        if (!food) return false;
        EXPECT_TRUE(food->m_bHideCursor);
        return true;
      })
      .Then(MoveTo(kPlaces[1]))
      .Then(Wait(1))
      .Then([](CGameRun& run) {
        // The food's own picture is hidden first so that it is not taken for the arrow.
        EXPECT_FALSE(PointerDrawnAt(FrameWithoutTheCarriedFood(run.Game()), kPlaces[1].x, kPlaces[1].y));
        return true;
      })
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([](CGameRun& run) { return run.Game().IsPaused(); })
      .Then(Wait(1))
      .Then([](CGameRun& run) {
        // The hand is still full, so the arrow showing here comes from the pause and not from an
        // empty hand.
        EXPECT_NE(CarriedFood(run.Game()), nullptr) << "the pause keeps the hand";
        EXPECT_TRUE(PointerDrawnAt(FrameWithoutTheCarriedFood(run.Game()), kPlaces[1].x, kPlaces[1].y))
            << "the pause menu needs the pointer";
        return true;
      })
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([](CGameRun& run) { return !run.Game().IsPaused(); })
      .Then(Wait(1))
      .Then([](CGameRun& run) {
        EXPECT_FALSE(PointerDrawnAt(FrameWithoutTheCarriedFood(run.Game()), kPlaces[1].x, kPlaces[1].y));
        // The right button goes down here and up in the next step; the step after waits for the
        // hand to empty.
        PushMouseButton(SDL_BUTTON_RIGHT, true);
        return true;
      })
      .Then([](CGameRun&) {
        PushMouseButton(SDL_BUTTON_RIGHT, false);
        return true;
      })
      .Then([](CGameRun& run) { return CarriedFood(run.Game()) == nullptr; })
      .Then(MoveTo(kPlaces[1]))
      .Then(Wait(1))
      .Then(pointerAt(kPlaces[1]));
  CGameRun run(screens, std::ref(script));
  // Starts on the nuts day, since that kitchen has the food that hides the pointer.
  run.m_Config = Pannato::CGameStateConfig(kNutsDay, 0);
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(script.Done(), script.Count());
}
