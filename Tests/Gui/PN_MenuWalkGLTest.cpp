// A player's first three starts of the program, in-process over the demo content on the
// stepped clock: a new cook and the intro, the first day; a second cook, the level
// selection and the options; a windowed start on the second cook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework/App/ksLoadScreen.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Platform/Window/SDLWindow.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_MainMenu.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/PixelColours.h"
#include "Support/SdlEvents.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

using Pannato::CMenu;

namespace {

bool g_bWalkChecked = false;

// JPT pictures of one colour come back within a few levels.
bool NearWalkColor(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 3, false); }

uint32_t PixelOf(const CBackBufferPixels& frame, float x, float y) {
  const SPlace place = Projected(x, y);
  return frame.At2D(place.x, place.y);
}

Pannato::CComics& Comics() { return dynamic_cast<Pannato::CComics&>(*Pannato::CContext::Get()->m_pComics); }

// Also before the menu made its comic player.
bool ComicPlaying() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context && context->m_pComics && context->m_pComics->IsPlaying();
}

// Whether the comic player holds comic n's panels.
bool HoldsComic(int n) {
  const std::string name = "ComicsLayout_" + std::to_string(n);
  const Kestrom::CResourceLayout2D* layout =
      Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), name.c_str());
  return layout && Comics().GetFrame() && Comics().GetFrame()->GetScreen()->GetLayoutData() == layout->GetLayout();
}

bool PanelShown(int panel) {
  const Pannato::CGuiScreen& frame = *Comics().GetFrame()->GetScreen();
  const std::string name = "root/" + std::to_string(panel);
  return frame.GetLayoutNode()->IsObjectVisible(uint32_t(frame.GetLayoutData()->Find(name.c_str())->m_nIndex));
}

const char* ShownName(const CMenu& menu) {
  auto* name = dynamic_cast<Pannato::CGuiLabel*>(menu.GetMainMenu()->GetScreen()->FindItem("PlayerName"));
  return name ? name->GetTextNode()->GetText() : "";
}

// A closed day blends its picture at that alpha byte over what lies behind it (at a point left
// of its number). The layout's colour bytes count 128 as full, so the byte weighs twice.
void ExpectBlendedDay(const char* name, int alpha) {
  Kestrom::SLayoutObject* day = FindLoadedObject("LevelSelection", name);
  ASSERT_NE(day, nullptr);
  ASSERT_EQ(day->GetAlpha(), alpha);
  const float x = day->m_fX - 0.3f * day->m_fWidth, y = day->m_fY;
  const uint32_t colour = day->m_nColor;
  const uint32_t blended = PixelOf(DrawProgramFrame(), x, y);
  day->m_nColor = colour | 0xFF000000u;
  const uint32_t picture = PixelOf(DrawProgramFrame(), x, y);
  day->m_bVisible = false;
  const uint32_t behind = PixelOf(DrawProgramFrame(), x, y);
  day->m_bVisible = true;
  day->m_nColor = colour;
  EXPECT_FALSE(NearWalkColor(picture, behind)) << "the picture shows against the ground";
  for (int shift : {0, 8, 16}) {
    const int under = int((behind >> shift) & 0xFF), over = int((picture >> shift) & 0xFF);
    EXPECT_NEAR(int((blended >> shift) & 0xFF), under + (over - under) * 2 * alpha / 255.0, 1.0)
        << "channel at bit " << shift;
  }
}

void WaitForScreen(std::vector<SInputStep>& steps, const CMenu& menu, int32_t screen) {
  steps.push_back(UntilStep([&menu, screen] { return menu.GetCurrentScreen() == screen; }));
  Wait(steps, 3);
}

// From the profile screen of a fresh slot: the cook, the name typed, "ok", and the intro
// from its first panel (where the check looks at it) to its end with Space.
void CreateCook(
    std::vector<SInputStep>& steps, const CMenu& menu, const char* avatar, const std::vector<SDL_Scancode>& name,
    const std::function<void()>& intro = [] {}) {
  ClickObject(steps, "ProfileMenu", avatar);
  for (SDL_Scancode key : name) Type(steps, key);
  ClickObject(steps, "ProfileMenu", "root/CreateProfile/ok");
  steps.push_back(UntilStep(ComicPlaying));
  Wait(steps, 2);
  steps.push_back(CheckStep([intro] {
    EXPECT_TRUE(HoldsComic(0));
    EXPECT_TRUE(PanelShown(1)) << "the intro opens on its first panel";
    intro();
  }));
  SkipComic(steps);
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  steps.push_back(CheckStep([] { EXPECT_FALSE(Comics().IsPlaying()); }));
}

void PushAltF4() {
  PushKey(SDL_SCANCODE_LALT, true, SDLK_UNKNOWN, KMOD_LALT);
  PushKey(SDL_SCANCODE_F4, true, SDLK_UNKNOWN, KMOD_LALT);
}

// A fresh save: "profile1", the second cook, "BO", "ok"; the intro shows that cook to the
// first track; the main menu, "ButtonPlay", "Level_1"; the kitchen draws; Alt+F4.
void FirstStart(int) {
  CMenuProgram program;
  const CMenu& menu = *program.m_States.m_pMenu;
  const Pannato::CGame& game = *program.m_States.m_pGame;
  std::vector<SInputStep> steps;
  WaitForScreen(steps, menu, CMenu::SCREEN_PROFILES);
  ClickObject(steps, "ProfileMenu", "root/Profiles/slot1");
  CreateCook(steps, menu, "root/CreateProfile/characters/avatar2", {SDL_SCANCODE_B, SDL_SCANCODE_O}, [&menu] {
    EXPECT_EQ(Comics().GetReplaceableTexture()->m_pRedirect, Pannato::ResidentJptTexture("Comics_0_Char_2"))
        << "the new cook's face";
    const Pannato::CSoundPlayer& sound = *menu.GetSoundPlayer();
    ASSERT_TRUE(sound.IsSoundEnabled());
    EXPECT_TRUE(sound.GetMusic(1)->IsPlaying()) << "\"cook1.ogg\"";
    EXPECT_FALSE(sound.GetMusic(Pannato::CSoundPlayer::kMenuMusicSlot)->IsPlaying());
    const CBackBufferPixels frame = DrawProgramFrame();
    EXPECT_PRED2(NearWalkColor, PixelOf(frame, 1.2f, 0.05f), Opaque(SMenuScreenColours::kFrames[0]))
        << "the first panel's frame";
    // The comic's cook is a JPEG picture: its skin keeps the colour within the format's rounding.
    EXPECT_TRUE(ColorsWithin(PixelOf(frame, 0.0f, 0.0f), Opaque(SMenuColours::kCooks[1]), 8, false))
        << "the second cook";
  });
  steps.push_back(CheckStep([&menu] {
    EXPECT_STREQ(ShownName(menu), "BO");
    ExpectCaptions("MainMenu", {"root/buttons/play", "root/buttons/options", "root/buttons/achievements",
                                "root/buttons/help", "root/buttons/credits", "root/buttons/exit"});
  }));
  ClickObject(steps, "MainMenu", "root/buttons/play");
  WaitForScreen(steps, menu, CMenu::SCREEN_LEVELS);
  steps.push_back(CheckStep([] {
    const Kestrom::SLayoutObject* marker = FindLoadedObject("LevelSelection", "root/Icons/Src/Icon_select");
    const Kestrom::SLayoutObject* day = FindLoadedObject("LevelSelection", "root/Icons/FastFood_icon_lock01");
    ASSERT_TRUE(marker && day);
    EXPECT_TRUE(marker->m_bVisible);
    EXPECT_EQ(marker->m_fX, day->m_fX) << "day 1 marked";
    EXPECT_EQ(marker->m_fY, day->m_fY);
    EXPECT_EQ(FindLoadedObject("LevelSelection", "root/Tabs/tab1")->GetRed(), 255) << "environment 0";
    ExpectCaptions("LevelSelection", {"root/buttons/exit", "root/buttons/play"});
    ExpectBlendedDay("root/Icons/FastFood_icon_lock02", 40);
  }));
  ClickObject(steps, "LevelSelection", "root/Icons/FastFood_icon_lock01");
  steps.push_back(
      UntilStep([&game] { return game.GetGameState() == Pannato::CGame::GS_SERVING && !Kestrom::GetLoadScreen(); }));
  steps.push_back(CheckStep([&game] {
    EXPECT_EQ(game.GetLevel(), 0);
    EXPECT_EQ(game.GetStateConfig().GetProfile(), 0);
    const CBackBufferPixels drawn = DrawProgramFrame();
    for (const char* group : {"Game", "Table", "Environment", "Ingredients"})
      Kestrom::GetSceneManager()->SetGroupVisible(group, false);
    const CBackBufferPixels bare = DrawProgramFrame();
    for (const char* group : {"Game", "Table", "Environment", "Ingredients"})
      Kestrom::GetSceneManager()->SetGroupVisible(group, true);
    EXPECT_GT(ChangedShare(drawn, bare, g_Display.m_nClientWidth, g_Display.m_nClientHeight), 0.3f)
        << "the kitchen fills the frame";
  }));
  steps.push_back(CheckStep(PushAltF4));
  Wait(steps, 10);
  program.Run(steps);
  g_bWalkChecked = true;
}

// From the main menu on "BO": "ButtonProfile", the empty "profile2", the third cook, "CY";
// the main menu shows "CY"; the level selection and its "Exit"; the options' full screen
// off and "ButtonOk"; "ButtonExit".
void SecondStart(int) {
  CMenuProgram program;
  const CMenu& menu = *program.m_States.m_pMenu;
  std::vector<SInputStep> steps;
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  steps.push_back(CheckStep([&menu] {
    const Pannato::SSaveData& save = *menu.GetSaveData();
    EXPECT_EQ(save.m_nCurrentProfile, 0);
    EXPECT_STREQ(save.m_aProfiles[0].m_szName, "BO");
    EXPECT_EQ(save.m_aProfiles[0].m_nAvatar, 1);
    EXPECT_STREQ(ShownName(menu), "BO");
  }));
  ClickObject(steps, "MainMenu", "root/profile/card");
  WaitForScreen(steps, menu, CMenu::SCREEN_PROFILES);
  ClickObject(steps, "ProfileMenu", "root/Profiles/slot2");
  CreateCook(steps, menu, "root/CreateProfile/characters/avatar3", {SDL_SCANCODE_C, SDL_SCANCODE_Y});
  steps.push_back(CheckStep([&menu] {
    EXPECT_STREQ(ShownName(menu), "CY");
    EXPECT_EQ(menu.GetSaveData()->m_nCurrentProfile, 1);
  }));
  ClickObject(steps, "MainMenu", "root/buttons/play");
  WaitForScreen(steps, menu, CMenu::SCREEN_LEVELS);
  ClickObject(steps, "LevelSelection", "root/buttons/exit");
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  ClickObject(steps, "MainMenu", "root/buttons/options");
  WaitForScreen(steps, menu, CMenu::SCREEN_OPTIONS);
  ClickObject(steps, "Options", "root/buttons/fullscreen");
  ClickObject(steps, "Options", "root/buttons/ok");
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  steps.push_back(CheckStep([&menu] { EXPECT_EQ(menu.GetSaveData()->m_bFullscreen, 0); }));
  ClickObject(steps, "MainMenu", "root/buttons/exit");
  program.Run(steps);
  g_bWalkChecked = true;
}

// A windowed start of 1024 x 768 on "CY".
void ThirdStart(int) {
  CMenuProgram program;
  const CMenu& menu = *program.m_States.m_pMenu;
  std::vector<SInputStep> steps;
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  steps.push_back(CheckStep([&menu] {
    EXPECT_EQ(menu.GetSaveData()->m_bFullscreen, 0);
    EXPECT_EQ(SDL_GetWindowFlags(g_Display.m_pWindow->sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(g_Display.m_nClientWidth, 1024);
    EXPECT_EQ(g_Display.m_nClientHeight, 768);
    EXPECT_STREQ(ShownName(menu), "CY");
  }));
  ClickObject(steps, "MainMenu", "root/buttons/exit");
  program.Run(steps);
  g_bWalkChecked = true;
}

// The language screen shown by hand over the first profile screen: "DE" reloads the screens
// in German and opens the profile screen again; the main menu shows the German title.
void ChooseGerman(int) {
  CMenuProgram program;
  CMenu& menu = *program.m_States.m_pMenu;
  std::vector<SInputStep> steps;
  WaitForScreen(steps, menu, CMenu::SCREEN_PROFILES);
  steps.push_back(CheckStep([&menu] {
    menu.HideScreen(CMenu::SCREEN_PROFILES);
    menu.ShowScreen(CMenu::SCREEN_LANGUAGE);
  }));
  Wait(steps, 3);
  ClickObject(steps, "LanguageSelection", "root/languages/de");
  WaitForScreen(steps, menu, CMenu::SCREEN_PROFILES);
  steps.push_back(CheckStep([] {
    EXPECT_EQ(g_nLanguageIndex, 2);
    EXPECT_STREQ(Pannato::CContext::Get()->m_pDictionary->GetPhrase("MENU_PLAY"), "Spielen");
  }));
  ClickObject(steps, "ProfileMenu", "root/Profiles/slot1");
  CreateCook(steps, menu, "root/CreateProfile/characters/avatar1", {SDL_SCANCODE_D});
  steps.push_back(CheckStep([] {
    const Kestrom::SLayoutObject* title = FindLoadedObject("MainMenu", "root/background/DEtitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->m_bVisible);
    EXPECT_FALSE(FindLoadedObject("MainMenu", "root/background/ENtitle")->m_bVisible);
    // The title's ground, beside its word.
    const uint32_t pixel =
        PixelOf(DrawProgramFrame(), title->m_fX - 0.45f * title->m_fWidth, title->m_fY + 0.4f * title->m_fHeight);
    EXPECT_PRED2(NearWalkColor, pixel, Opaque(kDemoLanguages[1].m_aGround));
    ExpectCaptions("MainMenu", {"root/buttons/play", "root/buttons/exit"});
  }));
  ClickObject(steps, "MainMenu", "root/buttons/exit");
  program.Run(steps);
  g_bWalkChecked = true;
}

// The game over, back in the menu: the ending comic plays to the menu's tune, then the credits
// come with the intro loaded again for the next new cook. (The game marks itself completed
// when its last day is won; here day 2 is left through the pause menu once marked.)
void WatchTheEnding(int) {
  CMenuProgram program;
  WriteFirstDayWonSave();
  const CMenu& menu = *program.m_States.m_pMenu;
  const Pannato::CGame& game = *program.m_States.m_pGame;
  std::vector<SInputStep> steps;
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  ClickObject(steps, "MainMenu", "root/buttons/play");
  WaitForScreen(steps, menu, CMenu::SCREEN_LEVELS);
  ClickObject(steps, "LevelSelection", "root/Icons/FastFood_icon_lock02");
  steps.push_back(
      UntilStep([&game] { return game.GetGameState() == Pannato::CGame::GS_SERVING && !Kestrom::GetLoadScreen(); }));
  steps.push_back(CheckStep([] { Pannato::g_bGameCompleted = true; }));
  Type(steps, SDL_SCANCODE_ESCAPE);
  steps.push_back(UntilStep([&game] { return game.IsPaused(); }));
  Wait(steps, 3);
  ClickObject(steps, "PauseMenu", "root/buttons/MainMenu");
  steps.push_back(UntilStep(ComicPlaying));
  Wait(steps, 2);
  steps.push_back(CheckStep([&menu] {
    EXPECT_TRUE(HoldsComic(5));
    const Pannato::CSoundPlayer& sound = *menu.GetSoundPlayer();
    ASSERT_TRUE(sound.IsSoundEnabled());
    EXPECT_TRUE(sound.GetMusic(Pannato::CSoundPlayer::kMenuMusicSlot)->IsPlaying()) << "\"menu.ogg\"";
  }));
  SkipComic(steps);
  WaitForScreen(steps, menu, CMenu::SCREEN_CREDITS);
  steps.push_back(CheckStep([] {
    EXPECT_FALSE(Comics().IsPlaying());
    EXPECT_FALSE(Pannato::g_bGameCompleted);
    EXPECT_TRUE(HoldsComic(0)) << "the intro ready";
  }));
  ClickObject(steps, "Credits", "root/back");
  WaitForScreen(steps, menu, CMenu::SCREEN_MAIN);
  ClickObject(steps, "MainMenu", "root/buttons/exit");
  program.Run(steps);
  g_bWalkChecked = true;
}

}  // namespace

TEST(MenuWalk, TheEndingPlaysItsComicThenTheCreditsWithTheIntroReady) {
  SScratchSave save;
  g_bWalkChecked = false;
  const int status = TestSupport::RunEngine(WatchTheEnding);
  Pannato::g_bGameCompleted = false;
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(g_bWalkChecked);
}

TEST(MenuWalk, TheLanguageScreensGermanTurnsTheMenuGerman) {
  SScratchSave save;
  g_bWalkChecked = false;
  const int status = TestSupport::RunEngine(ChooseGerman);
  g_nLanguageIndex = 0;
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(g_bWalkChecked);
}

TEST(MenuWalk, ThreeStartsMakeTwoCooksPlayTheFirstDayAndTurnFullScreenOff) {
  SScratchSave save;
  for (void (*run)(int) : {FirstStart, SecondStart, ThirdStart}) {
    g_bWalkChecked = false;
    ASSERT_EQ(TestSupport::RunEngine(run), 0);
    ASSERT_TRUE(g_bWalkChecked);
  }
}
