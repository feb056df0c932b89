// Every screen of the program opened and closed in-process over the demo content, from a
// save whose first cook won day 1: each shows its ground at its place in a frame of its own,
// and Escape leads where the flow goes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Framework/App/ksLoadScreen.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_Game.h"
#include "Src/Gui/PN_Menu.h"
#include "Support/PixelColours.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

using Pannato::CGame;
using Pannato::CMenu;

namespace {

// Each screen's ground: its colour at a place of its layout.
struct SGround {
  const char* screen;
  const uint8_t (&rgb)[3];
  float x, y;
};
const SGround kMainMenu = {"main menu", SMenuColours::kBack, -1.28f, 0.98f};
const SGround kProfiles = {"profiles", SMenuColours::kBack, -1.28f, 0.98f};
const SGround kLevels = {"level selection", SMenuScreenColours::kGrounds[0], -1.28f, 0.98f};
const SGround kAchievements = {"achievements", SMenuScreenColours::kGrounds[1], -1.28f, 0.98f};
const SGround kOptions = {"options", SMenuScreenColours::kGrounds[2], -1.28f, 0.98f};
const SGround kHelp = {"help", SMenuScreenColours::kGrounds[4], -1.28f, 0.98f};
const SGround kCredits = {"credits", SMenuScreenColours::kGrounds[5], -1.28f, 0.98f};
const SGround kPause = {"pause", SMenuColours::kPanel, 0.45f, -0.65f};

bool NearColor(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 3, false); }

// The frames the tour looked at, each against the one before.
class CTour {
 public:
  explicit CTour(CMenuProgram& program) : m_Menu(*program.m_States.m_pMenu), m_Game(*program.m_States.m_pGame) {}

  // The screen shows its ground in a frame unlike the one before.
  void Expect(const SGround& ground) {
    m_Steps.push_back(CheckStep([this, &ground] {
      const CBackBufferPixels frame = DrawProgramFrame();
      const SPlace place = Projected(ground.x, ground.y);
      EXPECT_PRED2(NearColor, frame.At2D(place.x, place.y), Opaque(ground.rgb)) << ground.screen;
      if (m_Last) {
        EXPECT_GT(ChangedShare(*m_Last, frame, g_Display.m_nClientWidth, g_Display.m_nClientHeight), 0.05f)
            << ground.screen << " drew a frame of its own";
      }
      m_Last = frame;
    }));
  }
  // The kitchen again: the last screen's ground gone from its place.
  void ExpectGone(const SGround& ground) {
    m_Steps.push_back(CheckStep([this, &ground] {
      const CBackBufferPixels frame = DrawProgramFrame();
      const SPlace place = Projected(ground.x, ground.y);
      EXPECT_FALSE(NearColor(frame.At2D(place.x, place.y), Opaque(ground.rgb))) << ground.screen << " closed";
      m_Last = frame;
    }));
  }
  // Once it has come in: the credits fade their whole screen in over its first fifth.
  void Screen(int32_t screen) {
    m_Steps.push_back(UntilStep(
        [this, screen] { return m_Menu.GetCurrentScreen() == screen && m_Game.GetGameState() == CGame::GS_NONE; }));
    Wait(m_Steps, kScreenInFrames);
  }
  void Paused(bool paused) {
    m_Steps.push_back(UntilStep([this, paused] { return m_Game.IsPaused() == paused; }));
    Wait(m_Steps, 3);
  }
  void Escape() { Type(m_Steps, SDL_SCANCODE_ESCAPE); }
  void Click(const char* layout, const char* object) { ClickObject(m_Steps, layout, object); }

  void Captions(const char* layout, std::vector<const char*> buttons) {
    m_Steps.push_back(CheckStep([layout, buttons] { ExpectCaptions(layout, buttons); }));
  }

  // A menu screen from the main menu's button, its caption drawn, closed by Escape.
  void OpenAndEscape(const char* button, int32_t screen, const SGround& ground, const char* layout,
                     const char* caption) {
    Click("MainMenu", button);
    Screen(screen);
    Expect(ground);
    Captions(layout, {caption});
    Escape();
    Screen(CMenu::SCREEN_MAIN);
    Expect(kMainMenu);
  }

  const CMenu& m_Menu;
  const CGame& m_Game;
  std::vector<SInputStep> m_Steps;
  std::optional<CBackBufferPixels> m_Last;
};

bool g_bTourChecked = false;

void TourScreens(int) {
  CMenuProgram program;
  WriteFirstDayWonSave();
  CTour tour(program);
  tour.Screen(CMenu::SCREEN_MAIN);
  tour.Expect(kMainMenu);
  tour.OpenAndEscape("root/buttons/options", CMenu::SCREEN_OPTIONS, kOptions, "Options", "root/buttons/ok");
  tour.OpenAndEscape("root/buttons/achievements", CMenu::SCREEN_ACHIEVEMENTS, kAchievements, "Achievements",
                     "root/Buttons/ok");
  tour.OpenAndEscape("root/buttons/help", CMenu::SCREEN_HELP, kHelp, "Help", "root/Buttons/ok");
  tour.OpenAndEscape("root/buttons/credits", CMenu::SCREEN_CREDITS, kCredits, "Credits", "root/back");
  tour.OpenAndEscape("root/buttons/play", CMenu::SCREEN_LEVELS, kLevels, "LevelSelection", "root/buttons/play");

  // The profiles have no way back but a profile.
  tour.Click("MainMenu", "root/profile/card");
  tour.Screen(CMenu::SCREEN_PROFILES);
  tour.Expect(kProfiles);
  tour.Escape();
  Wait(tour.m_Steps, 5);
  tour.m_Steps.push_back(CheckStep([&tour] { EXPECT_EQ(tour.m_Menu.GetCurrentScreen(), CMenu::SCREEN_PROFILES); }));
  tour.Click("ProfileMenu", "root/Profiles/slot1");
  tour.Screen(CMenu::SCREEN_MAIN);
  tour.Expect(kMainMenu);

  // Day 2.
  tour.Click("MainMenu", "root/buttons/play");
  tour.Screen(CMenu::SCREEN_LEVELS);
  tour.Click("LevelSelection", "root/Icons/FastFood_icon_lock02");
  const CGame& game = *program.m_States.m_pGame;
  tour.m_Steps.push_back(
      UntilStep([&game] { return game.GetGameState() == CGame::GS_SERVING && !Kestrom::GetLoadScreen(); }));
  tour.m_Steps.push_back(CheckStep([&game] { EXPECT_EQ(game.GetLevel(), 1); }));
  // Escape pauses; from the options, it plays on.
  tour.Escape();
  tour.Paused(true);
  tour.Expect(kPause);
  tour.Captions("PauseMenu", {"root/buttons/Resume", "root/buttons/MainMenu", "root/buttons/Restart",
                              "root/buttons/Options", "root/buttons/Help"});
  tour.Click("PauseMenu", "root/buttons/Options");
  Wait(tour.m_Steps, 3);
  tour.Expect(kOptions);
  tour.Escape();
  tour.Paused(false);
  tour.ExpectGone(kOptions);
  tour.Escape();
  tour.Paused(true);
  tour.Expect(kPause);
  tour.Click("PauseMenu", "root/buttons/Help");
  Wait(tour.m_Steps, 3);
  tour.Expect(kHelp);
  tour.Click("Help", "root/Buttons/ok");
  Wait(tour.m_Steps, 3);
  tour.Expect(kPause);
  tour.Click("PauseMenu", "root/buttons/Resume");
  tour.Paused(false);
  tour.ExpectGone(kPause);
  // Restart opens the day again.
  tour.Escape();
  tour.Paused(true);
  tour.Expect(kPause);
  tour.Click("PauseMenu", "root/buttons/Restart");
  tour.Paused(false);
  tour.m_Steps.push_back(CheckStep([&game] {
    EXPECT_EQ(game.GetGameState(), CGame::GS_OPENING);
    EXPECT_EQ(game.GetLevel(), 1);
  }));
  tour.ExpectGone(kPause);
  // The main menu.
  tour.Escape();
  tour.Paused(true);
  tour.Expect(kPause);
  tour.Click("PauseMenu", "root/buttons/MainMenu");
  tour.Screen(CMenu::SCREEN_MAIN);
  tour.Expect(kMainMenu);
  tour.Click("MainMenu", "root/buttons/exit");

  program.Run(tour.m_Steps);
  g_bTourChecked = true;
}

}  // namespace

TEST(ScreenTour, EveryScreenShowsItsGroundAndClosesWhereTheFlowGoes) {
  SScratchSave save;
  g_bTourChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(TourScreens), 0);
  EXPECT_TRUE(g_bTourChecked);
}
