// The program entering the menu and leaving it three times while the idle sensor's thread
// runs the game's callback over and over; each entry loads the menu's list while the loading
// screen draws on its own thread. ThreadSanitizer watches the three threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_Screens.h"
#include "Support/EngineFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedInput.h"
#include "Support/TempFolder.h"
#include "Tests/Game/IdleCallbackThread.h"

namespace {

// The demo's start-up without the splash: the menu comes at once.
const char* const kStartup =
    "Startup = class()\n"
    "function Startup:SetSequence()\n"
    "  system.AppStart:AddAppState(system.Menu, '', -1)\n"
    "  system.AppStart:SetStartDelay(0)\n"
    "end\n";

const int kMenuFrames = 40;

std::string g_szContent;
int32_t g_nScreenSeen = -2;

// The menu's entry, a few of its frames, and its leaving when the application goes.
void EnterAndLeaveTheMenu(int) {
  const Kestrom::SContentRoots roots = {g_szContent.c_str(), g_szContent.c_str(), Kestrom::SContentRoots::kModeGiven};
  Kestrom::CFrameworkFactory factory;
  Kestrom::CLoading<Pannato::CLoadingScreen> loading;
  Kestrom::CApplication application(roots, factory);
  const SGameStates states = SetUpGame(application, &loading, Pannato::GetProgramScreens());
  application.Init();
  CScriptedInput input(std::vector<SInputStep>(kMenuFrames, WaitStep()));
  application.Run();
  g_nScreenSeen = states.m_pMenu->GetCurrentScreen();
}

}  // namespace

TEST(MenuIdleThreads, TheIdleCallbackRunsThroughTheMenusEntriesAndLeaves) {
  CTempFolder content;
  std::filesystem::copy(PANNATO_BINARY_DIR "/Content", content.GetPath(), std::filesystem::copy_options::recursive);
  content.Write("Scripts/AppStartup.lua", kStartup);
  g_szContent = content.GetPath();
  CTempFolder data;
  CScopedEnvironment appData("APPDATA", data.GetPath().c_str());

  CIdleCallbackThread idle;
  for (int round = 0; round < 3; ++round) {
    g_nScreenSeen = -2;
    EXPECT_EQ(TestSupport::RunEngine(EnterAndLeaveTheMenu), 0);
    EXPECT_EQ(g_nScreenSeen, Pannato::CMenu::SCREEN_PROFILES) << "round " << round;
  }
}
