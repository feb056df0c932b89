// The screen tour's looks: every screen of the program, in-process over the
// demo content, stopped on and checked for readable texts (see ScreenLooks.h).
// With PANNATO_SCREEN_PICTURES set, each stop is also written as a PNG
// (scripts/screen-tour.sh does it in each language and size);
// PANNATO_SCREEN_SIZE ("1280x1024") sets the window's size first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Framework/App/ksLoadScreen.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Platform/Window/SDLWindow.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_UpgradeMenu.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tests/Gui/ScreenLooks.h"

using Pannato::CGame;
using Pannato::CMenu;

namespace {

bool g_bChecked = false;

// The window at the size PANNATO_SCREEN_SIZE asks for, before the first screen.
void SizeWindowAsAsked(std::vector<SInputStep>& steps) {
  const char* asked = std::getenv("PANNATO_SCREEN_SIZE");
  int width = 0, height = 0;
  if (!asked || std::sscanf(asked, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return;
  steps.push_back(CheckStep([width, height] { SDL_SetWindowSize(g_Display.m_pWindow->sdlWindow, width, height); }));
  steps.push_back(UntilStep([width, height] { return g_Display.m_nClientWidth == width && g_Display.m_nClientHeight == height; }));
  Wait(steps, 3);
}

// The bubble's own text and its stacked entries, each taken out of the frame by
// its alpha.
std::vector<STextSwitch> BubbleTexts(const std::string& name, Pannato::CTextBubble* bubble) {
  std::vector<STextSwitch> texts;
  if (!bubble) return texts;
  const uint8_t alpha = bubble->m_aColor[3];
  texts.push_back({name, [bubble, alpha](bool shown) { bubble->m_aColor[3] = shown ? alpha : 0; }});
  for (const Pannato::CTextBubble::SEntry& entry : bubble->GetEntries()) {
    Kestrom::SLayoutObject* object = entry.m_pText;
    const uint32_t colour = object->m_nColor;
    texts.push_back({name + ":" + object->m_szName.GetText(),
                     [object, colour](bool shown) { object->m_nColor = shown ? colour : colour & 0x00FFFFFFu; }});
  }
  return texts;
}

// The loading screen as it draws before a kitchen: it has no texts, only its picture.
void LookAtLoadingScreen() {
  Pannato::CLoadingScreen screen;
  screen.LoadTextures();
  ASSERT_TRUE(RenderBegin());
  screen.Draw();
  const CBackBufferPixels frame;
  RenderEnd();
  WriteScreenPicture(frame, "06-loading");
}

bool ComicPlaying() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context && context->m_pComics && context->m_pComics->IsPlaying();
}

class CLooks {
 public:
  explicit CLooks(CMenuProgram& program) : m_Menu(*program.m_States.m_pMenu), m_Game(*program.m_States.m_pGame) {
    SizeWindowAsAsked(m_Steps);
  }

  void Look(const std::string& screen, std::vector<const char*> layouts, std::function<std::vector<STextSwitch>()> more = {}) {
    m_Steps.push_back(CheckStep([screen, layouts, more] { LookAtScreen(screen, layouts, more ? more() : std::vector<STextSwitch>{}); }));
  }
  void Screen(int32_t screen) {
    m_Steps.push_back(UntilStep([this, screen] { return m_Menu.GetCurrentScreen() == screen && m_Game.GetGameState() == CGame::GS_NONE; }));
    Wait(m_Steps, 15);
  }
  void GameState(int32_t state) {
    m_Steps.push_back(UntilStep([this, state] { return m_Game.GetGameState() == state && !Kestrom::GetLoadScreen(); }));
    Wait(m_Steps, 10);
  }
  void Click(const char* layout, const char* object) { ClickObject(m_Steps, layout, object); }
  // A menu screen from the main menu and back.
  void MenuScreen(const char* button, int32_t screen, const char* layout, const std::string& name) {
    Click("MainMenu", button);
    Screen(screen);
    Look(name, {layout});
    Type(m_Steps, SDL_SCANCODE_ESCAPE);
    Screen(CMenu::SCREEN_MAIN);
  }
  // Paused, then back to the main menu.
  void LeaveKitchen() {
    Type(m_Steps, SDL_SCANCODE_ESCAPE);
    m_Steps.push_back(UntilStep([this] { return m_Game.IsPaused(); }));
    Wait(m_Steps, 3);
    Click("PauseMenu", "root/buttons/MainMenu");
  }

  const CMenu& m_Menu;
  CGame& m_Game;
  std::vector<SInputStep> m_Steps;
};

// A fresh save: the profiles, the new profile's window, the intro's first
// panel, the main menu, the first kitchen's days, and its first day with the
// tutorial's first bubble.
void FirstStartLooks(int) {
  CMenuProgram program;
  CLooks looks(program);
  CGame& game = looks.m_Game;
  looks.Screen(CMenu::SCREEN_PROFILES);
  looks.Look("01-profiles", {"ProfileMenu"});
  looks.Click("ProfileMenu", "root/Profiles/slot1");
  Wait(looks.m_Steps, 10);
  looks.Click("ProfileMenu", "root/CreateProfile/characters/avatar1");
  for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A}) TypeLetter(looks.m_Steps, key, key == SDL_SCANCODE_A ? "А" : "Д");
  looks.Look("02-new-profile", {"ProfileMenu"});
  looks.Click("ProfileMenu", "root/CreateProfile/ok");
  looks.m_Steps.push_back(UntilStep(ComicPlaying));
  Wait(looks.m_Steps, 30);
  // A comic's scene moves from one draw to the next, so its texts can't be told apart by
  // drawing it again: only its picture.
  looks.Look("03-comic-intro", {});
  SkipComic(looks.m_Steps);
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Look("04-main-menu", {"MainMenu"});
  looks.Click("MainMenu", "root/buttons/play");
  looks.Screen(CMenu::SCREEN_LEVELS);
  looks.Look("05-levels-kitchen1", {"LevelSelection"});
  looks.m_Steps.push_back(CheckStep(LookAtLoadingScreen));
  looks.Click("LevelSelection", "root/Icons/FastFood_icon_lock01");
  looks.GameState(CGame::GS_SERVING);
  looks.m_Steps.push_back(UntilStep([&game] { return game.GetTutorial() && game.GetTutorial()->IsRunning(); }));
  Wait(looks.m_Steps, 60);
  looks.Look("07-kitchen1-tutorial", {"HUD"}, [&game] { return BubbleTexts("tutorial", game.GetTextBubble()); });
  looks.LeaveKitchen();
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Click("MainMenu", "root/buttons/exit");
  program.Run(looks.m_Steps);
  g_bChecked = true;
}

// Every kitchen open, every lesson seen, money to spend (below the savings' achievement, whose
// bubble would come with the first day's goal).
void WriteSeasonedSave() {
  WriteFirstDayWonSave();
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  Pannato::SProfile& profile = static_cast<Pannato::SSaveData*>(saver.GetRecord())->m_aProfiles[0];
  profile.m_nReachedLevel = Pannato::kLevelCount - 1;
  for (float& progress : profile.m_afLevelProgress) progress = 1.6f;
  profile.m_afEnvironmentMoney[Pannato::kEnvironmentCount - 1] = 250.0f;
  ASSERT_TRUE(saver.Save());
}

// The main menu's screens, each kitchen's days and opening, the last kitchen's
// day to its statistics and shop, and the ending.
void SeasonedLooks(int) {
  CMenuProgram program;
  WriteSeasonedSave();
  CLooks looks(program);
  CGame& game = looks.m_Game;
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.MenuScreen("root/buttons/options", CMenu::SCREEN_OPTIONS, "Options", "10-options");
  looks.MenuScreen("root/buttons/achievements", CMenu::SCREEN_ACHIEVEMENTS, "Achievements", "11-achievements");
  looks.MenuScreen("root/buttons/help", CMenu::SCREEN_HELP, "Help", "12-help");
  looks.MenuScreen("root/buttons/credits", CMenu::SCREEN_CREDITS, "Credits", "13-credits");
  for (int kitchen = 1; kitchen <= 5; ++kitchen) {
    const std::string n = std::to_string(kitchen);
    looks.Click("MainMenu", "root/buttons/play");
    looks.Screen(CMenu::SCREEN_LEVELS);
    static const char* const kTabs[5] = {"root/Tabs/tab1", "root/Tabs/tab2", "root/Tabs/tab3", "root/Tabs/tab4", "root/Tabs/tab5"};
    looks.Click("LevelSelection", kTabs[kitchen - 1]);
    Wait(looks.m_Steps, 5);
    looks.Look("2" + n + "-levels-kitchen" + n, {"LevelSelection"});
    looks.Click("LevelSelection", "root/Icons/FastFood_icon_lock01");
    looks.GameState(CGame::GS_OPENING);
    Wait(looks.m_Steps, 40);
    // The opening sign swings from one draw to the next: only the picture.
    looks.Look("3" + n + "-kitchen" + n + "-opening", {});
    looks.GameState(CGame::GS_SERVING);
    Wait(looks.m_Steps, 200);
    looks.Look("4" + n + "-kitchen" + n, {"HUD"});
    if (kitchen < 5) {
      looks.LeaveKitchen();
      looks.Screen(CMenu::SCREEN_MAIN);
    }
  }
  // The pause menu, then the day ended with its goal made.
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.m_Steps.push_back(UntilStep([&game] { return game.IsPaused(); }));
  Wait(looks.m_Steps, 5);
  looks.Look("50-pause", {"PauseMenu"});
  looks.Click("PauseMenu", "root/buttons/Resume");
  Wait(looks.m_Steps, 5);
  looks.m_Steps.push_back(CheckStep([&game] {
    game.GetPlayer()->AddMoney(game.GetLevelData()->GetMinimumMoneyToWin() + 1.0f);
    Kestrom::SEvent over;
    over.m_nType = CGame::EVENT_DAY_OVER;
    game.HandleEvent(over);
  }));
  looks.GameState(CGame::GS_DAY_STATISTICS);
  Wait(looks.m_Steps, 150);
  looks.Look("51-statistics", {"statistics"});
  looks.Click("statistics", "root/buttons/ok");
  looks.GameState(CGame::GS_UPGRADE_SHOP);
  Wait(looks.m_Steps, 20);
  looks.Click("Kitchen5Shop", "root/Frame/ingredient1/area");
  looks.m_Steps.push_back(
      UntilStep([&game] { return dynamic_cast<Pannato::CUpgradeMenu&>(*game.GetUpgradeMenu()).GetTooltip()->m_fAlpha >= 1.0f; }));
  Wait(looks.m_Steps, 5);
  looks.Look("52-shop", {"Kitchen5Shop"},
             [&game] { return BubbleTexts("tooltip", dynamic_cast<Pannato::CUpgradeMenu&>(*game.GetUpgradeMenu()).GetTooltip()); });
  // The ending: the game marked completed, left for the menu.
  looks.Click("Kitchen5Shop", "root/buttons/ok");
  looks.GameState(CGame::GS_LEVEL_SELECTION);
  looks.Click("LevelSelection", "root/Icons/FastFood_icon_lock01");
  looks.GameState(CGame::GS_SERVING);
  looks.m_Steps.push_back(CheckStep([] { Pannato::g_bGameCompleted = true; }));
  looks.LeaveKitchen();
  looks.m_Steps.push_back(UntilStep(ComicPlaying));
  Wait(looks.m_Steps, 30);
  looks.Look("60-ending", {});
  SkipComic(looks.m_Steps);
  looks.Screen(CMenu::SCREEN_CREDITS);
  looks.Click("Credits", "root/back");
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Click("MainMenu", "root/buttons/exit");
  program.Run(looks.m_Steps);
  g_bChecked = true;
}

}  // namespace

TEST(ScreenLooks, FirstStartScreensAreReadable) {
  SScratchSave save;
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(FirstStartLooks), 0);
  EXPECT_TRUE(g_bChecked);
}

TEST(ScreenLooks, EveryOtherScreenIsReadable) {
  SScratchSave save;
  g_bChecked = false;
  const int status = TestSupport::RunEngine(SeasonedLooks);
  Pannato::g_bGameCompleted = false;
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(g_bChecked);
}
