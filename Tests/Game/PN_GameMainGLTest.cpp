/*
 * Builds the application inside the running engine with the program's loading screen and screens,
 * then checks what SetUpGame set up. It checks the two states named Game and Menu, each holding
 * the other's id, and that the game shares the one loading screen. It also checks the game's
 * phrases next to the system's and the game's state configuration. CheckSetUp runs as the engine's
 * callback and sets g_bChecked only at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSaveInfo.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_Screens.h"
#include "Support/EngineFixture.h"
#include "Support/TempFolder.h"

namespace {

const Kestrom::SContentRoots kLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};

// Stays false unless CheckSetUp reaches its last line, so an early return or a crash inside it
// fails the test even when the engine's status is 0.
bool g_bChecked = false;

void CheckSetUp(int) {
  Kestrom::CFrameworkFactory factory;
  Kestrom::CLoading<Pannato::CLoadingScreen> loading;
  Kestrom::CApplication application(kLooseRoots, factory);
  const SGameStates states = SetUpGame(application, &loading, Pannato::GetProgramScreens());

  const int32_t gameId = states.m_pGame->Kestrom::IApplicationState::GetId();
  const int32_t menuId = states.m_pMenu->GetId();
  EXPECT_STREQ(application.GetStateName(gameId), "Game");
  EXPECT_STREQ(application.GetStateName(menuId), "Menu");
  EXPECT_EQ(states.m_pMenu->GetGameStateId(), gameId);
  EXPECT_EQ(states.m_pMenu->GetMenuStateId(), menuId);
  // When the game state finishes, its next state is the menu.
  EXPECT_EQ(states.m_pGame->GetNextStateId(), menuId);
  EXPECT_EQ(states.m_pGame->GetLoading(), &loading);

  // The game's phrases beside the system's, and the save named by the latter.
  Kestrom::CXmlDictionary* dictionary = application.GetDictionary();
  const std::string title = dictionary->GetPhrase("SAVE_TITLE_0");
  // rfind from position 0 matches only a prefix, so the title must not begin with NotFound.
  EXPECT_EQ(title.rfind("NotFound", 0), std::string::npos);
  EXPECT_STREQ(application.GetSaveInfo()->m_szTitle.GetText(), title.c_str());
  EXPECT_STREQ(dictionary->GetPhrase("PAUSE"), "Pause");
  EXPECT_STREQ(dictionary->GetPhrase("GOAL_FOR_TODAY"), "Today's goal: %d");

  // A new configuration starts level 0 with no profile; a request's record is copied in.
  EXPECT_EQ(states.m_pGame->GetStateConfig().m_nLevel, 0);
  // A fresh configuration holds -1 as its profile; SetConfig then replaces both the level and the
  // profile, with 19 and 2.
  EXPECT_EQ(states.m_pGame->GetStateConfig().m_nProfile, -1);
  states.m_pGame->SetConfig(Pannato::CGameStateConfig(19, 2));
  EXPECT_EQ(states.m_pGame->GetStateConfig().m_nLevel, 19);
  EXPECT_EQ(states.m_pGame->GetStateConfig().m_nProfile, 2);
  g_bChecked = true;
}

}  // namespace

TEST(GameMain, RegistersBothStatesOnOneLoadingScreenWithTheGamesPhrases) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_bChecked = false;
  // RunEngine calls CheckSetUp from inside the engine and must return 0.
  ASSERT_EQ(TestSupport::RunEngine(CheckSetUp), 0);
  EXPECT_TRUE(g_bChecked);
}
