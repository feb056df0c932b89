// The menu's paths through its other screens in the real program: from the main menu to a
// day of the level selection, and the options, whose volumes and screen mode the save keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Menu.h"
#include "Support/EngineFixture.h"
#include "Tests/Gui/MenuProgram.h"

namespace {

bool g_bPathsChecked = false;

// Pressed there and held a few frames, as a bar is set.
void Hold(std::vector<SInputStep>& steps, SPlace place) {
  steps.push_back(MoveStep(place.x, place.y));
  steps.push_back(ButtonStep(true));
  Wait(steps, 4);
  steps.push_back(ButtonStep(false));
  Wait(steps, 3);
}

// A fresh save: "profile1", the second cook and "BO", the intro skipped.
void MakeProfile(std::vector<SInputStep>& steps) {
  WaitForTheMenu(steps);
  Click(steps, OnScreen(0.0f, 0.4f));     // "profile1"
  Click(steps, OnScreen(-0.25f, 0.38f));  // "avatar2"
  for (SDL_Scancode key : {SDL_SCANCODE_B, SDL_SCANCODE_O}) Type(steps, key);
  Click(steps, OnScreen(0.45f, -0.62f));  // "ok"
  Wait(steps, 10);
  SkipComic(steps);
}

// "ButtonPlay" opens the level selection on the first kitchen; its first day starts "Game"
// with level 0 for profile 0.
void ChooseTheFirstDay(int) {
  CMenuProgram program;
  std::vector<SInputStep> steps;
  MakeProfile(steps);
  Click(steps, OnScreen(0.45f, 0.38f));  // "ButtonPlay"
  Wait(steps, 5);
  Click(steps, OnScreen(-0.8f, 0.38f));  // "Level_1"
  Wait(steps, 5);
  CScriptedInput input(steps);
  program.m_Application.Run();

  const Pannato::CMenu& menu = *program.m_States.m_pMenu;
  EXPECT_EQ(menu.GetStartConfig().m_nLevel, 0);
  EXPECT_EQ(menu.GetStartConfig().m_nProfile, 0);
  EXPECT_STREQ(menu.GetSaveData()->m_aProfiles[0].m_szName, "BO");
  const Pannato::CGameStateConfig& game = program.m_States.m_pGame->GetStateConfig();
  EXPECT_EQ(game.GetLevel(), 0) << "\"Game\" took the day";
  EXPECT_EQ(game.GetProfile(), 0);
  g_bPathsChecked = true;
}

// From the main menu: the options, the music bar at its middle, the sound bar near its left
// end, full screen off, "ButtonOk", then "ButtonExit".
void SetTheOptions(int) {
  CMenuProgram program;
  std::vector<SInputStep> steps;
  MakeProfile(steps);
  Click(steps, OnScreen(0.45f, 0.19f));   // "ButtonOptions"
  Hold(steps, OnScreen(0.3f, 0.1f));      // "music", at half the bar
  Hold(steps, OnScreen(-0.12f, -0.2f));   // "sound", at 8 % of the bar
  Click(steps, OnScreen(0.3f, 0.4f));     // "fullscreen"
  Click(steps, OnScreen(0.0f, -0.7f));    // "ButtonOk"
  Click(steps, OnScreen(0.45f, -0.57f));  // "ButtonExit"
  CScriptedInput input(steps);
  program.m_Application.Run();
  EXPECT_FALSE(input.HasEnded()) << "the Exit button ended the run before the script did";
  g_bPathsChecked = true;
}

// The next start reads what the options kept.
void ReadTheOptions(int) {
  CMenuProgram program;
  std::vector<SInputStep> steps;
  WaitForTheMenu(steps);
  CScriptedInput input(steps);
  program.m_Application.Run();
  const Pannato::SSaveData& save = *program.m_States.m_pMenu->GetSaveData();
  EXPECT_NEAR(save.m_aProfiles[0].m_fMusicVolume, 0.5f, 0.02f);
  EXPECT_EQ(save.m_aProfiles[0].m_fSoundVolume, 0.0f);
  EXPECT_EQ(save.m_bFullscreen, 0) << "a fresh save starts in full screen; the box turned it off";
  g_bPathsChecked = true;
}

}  // namespace

TEST(MenuPaths, TheLevelSelectionStartsTheChosenDay) {
  SScratchSave save;
  g_bPathsChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(ChooseTheFirstDay), 0);
  EXPECT_TRUE(g_bPathsChecked);
}

TEST(MenuPaths, TheOptionsKeepTheVolumesAndTheScreenModeInTheSave) {
  SScratchSave save;
  for (void (*run)(int) : {SetTheOptions, ReadTheOptions}) {
    g_bPathsChecked = false;
    ASSERT_EQ(TestSupport::RunEngine(run), 0);
    EXPECT_TRUE(g_bPathsChecked);
  }
}
