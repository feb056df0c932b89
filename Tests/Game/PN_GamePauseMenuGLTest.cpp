// The program's pause menu in the game's working day over the demo content.
#include <gtest/gtest.h>

#include <memory>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_PauseMenu.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameScript.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"

using Pannato::CGame;

namespace {

// The game's screens as fakes but its pause menu, options and help, which are the program's.
class CPauseMenuScreens : public CRecordingScreens {
 public:
  // Builds the program's real pause menu and keeps a raw pointer to it before ownership passes to
  // the game, so the test can reach the menu the game holds; the pointer is only good while the
  // game keeps that screen.
  std::unique_ptr<Pannato::IPauseMenu> CreatePauseMenu() override {
    auto menu = std::make_unique<Pannato::CPauseMenu>();
    m_pMenu = menu.get();
    return menu;
  }
  // Options and help come from the program's own factories; Keep notes each one as a generic menu
  // on its way to the game.
  std::unique_ptr<Pannato::IOptions> CreateOptions() override { return Keep(m_pOptions, Program().CreateOptions()); }
  std::unique_ptr<Pannato::IHelp> CreateHelp() override { return Keep(m_pHelp, Program().CreateHelp()); }

  // Stays null until the game first asks for its pause menu, so the tests read it only after the
  // day is paused.
  Pannato::CPauseMenu* m_pMenu = nullptr;
  // Stays null if the screen made is not a CGenericMenu, because dynamic_cast then yields null.
  Pannato::CGenericMenu* m_pOptions = nullptr;
  Pannato::CGenericMenu* m_pHelp = nullptr;

 private:
  // Writes the cast pointer into the slot and hands the same screen on untouched, so the game
  // still owns it.
  template <class TScreen>
  static std::unique_ptr<TScreen> Keep(Pannato::CGenericMenu*& slot, std::unique_ptr<TScreen> screen) {
    slot = dynamic_cast<Pannato::CGenericMenu*>(screen.get());
    return screen;
  }
};

// Looks up the item's id by its name on the menu's screen and hands a pressed event straight to
// the menu, so no mouse position or hit test is involved.
void PressButton(Pannato::CPauseMenu& menu, const char* name) {
  Kestrom::CIntEventArgs args(menu.GetScreen()->GetItemId(name));
  menu.HandleEvent({0, 0, -1, Pannato::GUI_EVENT_PRESSED, &args});
}

// Serves until the day runs, pushes Escape, and once paused presses the button; then lets
// the check run each frame until it answers that it is done.
template <class TCheck>
void PauseThenPress(const char* button, TCheck check) {
  SGameFolders folders;
  CPauseMenuScreens screens;
  // phase walks 0 to 3 through the steps below; frames bounds the whole run.
  int phase = 0, frames = 0;
  CGameRun run(screens, [&](CGameRun& program) {
    CGame& game = program.Game();
    // After 3000 frames the run is ended and fails instead of hanging, and the message names the
    // phase that never finished.
    if (++frames > 3000) {
      ADD_FAILURE() << "stuck in phase " << phase;
      return false;
    }
    switch (phase) {
      case 0:
        // Waits for serving with at least one second on the day clock, so the Resume check later
        // has a clock of 1 or more to compare with.
        if (game.GetGameState() != CGame::GS_SERVING || game.GetDayClock() < 1.0f) return true;
        // Escape goes down in this frame and up in the next, a full key press.
        PushKey(SDL_SCANCODE_ESCAPE, true);
        ++phase;
        return true;
      case 1:
        PushKey(SDL_SCANCODE_ESCAPE, false);
        ++phase;
        return true;
      case 2:
        // The pause may land some frames after the key, so this phase waits for it.
        if (!game.IsPaused()) return true;
        EXPECT_TRUE(screens.m_pMenu->IsVisible()) << "Escape shows the pause menu";
        PressButton(*screens.m_pMenu, button);
        ++phase;
        return true;
      default:
        // The check answers true once it is done, and a false return ends the run, hence the
        // negation.
        return !check(game, *screens.m_pMenu);
    }
  });
  ASSERT_TRUE(run.Run());
  // Phase 3 shows the button was pressed before the run ended.
  EXPECT_EQ(phase, 3);
}

}  // namespace

TEST(GamePauseMenu, ResumePlaysOnWithTheDayWhereItStood) {
  // -1 marks that no clock has been taken since the game went on.
  float clock = -1.0f;
  PauseThenPress("Resume", [&clock](CGame& game, Pannato::CPauseMenu& menu) {
    if (game.IsPaused()) return false;
    EXPECT_FALSE(menu.IsVisible());
    // The first unpaused frame keeps the clock, and a later frame must show more: paused at 1.2,
    // for example, the kept value is at least 1.0 and the next one is larger.
    if (clock < 0.0f) {
      clock = game.GetDayClock();
      EXPECT_GE(clock, 1.0f) << "the day goes on from where it stood";
      return false;
    }
    EXPECT_GT(game.GetDayClock(), clock);
    return true;
  });
}

TEST(GamePauseMenu, RestartOpensTheSameDayAgainUnpaused) {
  PauseThenPress("Restart", [](CGame& game, Pannato::CPauseMenu& menu) {
    // The day stood at 1 second or more when it was paused, so an unpaused clock under 1 shows the
    // restart took effect.
    if (game.IsPaused() || game.GetDayClock() >= 1.0f) return false;
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(game.GetLevel(), 0);
    return true;
  });
}

// Escape shows the pause menu's panel. Options and help open over the pause menu, which stays shown under them and
// answers no click meant for them; their OK leads back to it, the day still paused.
TEST(GamePauseMenu, OptionsAndHelpOpenOverItAndTheirOkComesBack) {
  SGameFolders folders;
  CPauseMenuScreens screens;
  // Filled in once the pause menu exists, after Escape.
  Pannato::CGenericMenu* pause = nullptr;
  CScript script;
  script.Then([](CGameRun& run) { return run.Game().GetGameState() == CGame::GS_SERVING; })
      .Then(PressKey(SDL_SCANCODE_ESCAPE))
      .Then([&](CGameRun& run) {
        pause = screens.m_pMenu;
        return run.Game().IsPaused();
      })
      .Then([&](CGameRun&) {
        // Samples a pixel of the menu's panel and compares it with the panel colour within a
        // tolerance of 6.
        EXPECT_PRED4(ColorsWithin, ObjectPixel(*pause, "root/panel", -0.45f, 0.45f), Opaque(SMenuColours::kPanel), 6,
                     false)
            << "the panel shows";
        return true;
      });
  // Options, then help, each goes through the same steps; opened points at the slot, not at its
  // value, because the screen is only made when its button is clicked.
  for (Pannato::CGenericMenu** opened : {&screens.m_pOptions, &screens.m_pHelp}) {
    const char* button = opened == &screens.m_pOptions ? "Options" : "Help";
    script.Then(ClickItem(pause, button))
        .Then([opened](CGameRun&) { return (*opened)->IsVisible(); })
        .Then(Wait(3))
        .Then([&screens, opened](CGameRun& run) {
          EXPECT_TRUE(run.Game().IsPaused());
          EXPECT_TRUE(screens.m_pMenu->IsVisible()) << "under it";
          EXPECT_TRUE((*opened)->IsVisible());
          return true;
        })
        .Then(ClickItem(*opened, "ButtonOk"))
        .Then([opened](CGameRun&) { return !(*opened)->IsVisible(); })
        .Then(Wait(3))
        .Then([&screens](CGameRun& run) {
          // The day still being paused after OK shows that the click went to the opened screen and
          // not to the pause menu's own buttons.
          EXPECT_TRUE(run.Game().IsPaused()) << "the OK was the screen's, not the pause menu's";
          EXPECT_TRUE(screens.m_pMenu->IsVisible());
          EXPECT_FALSE(screens.m_pOptions->IsVisible());
          EXPECT_FALSE(screens.m_pHelp->IsVisible());
          return true;
        });
  }
  // std::ref makes the run drive this script, so Done counts its steps.
  CGameRun run(screens, std::ref(script));
  ASSERT_TRUE(run.Run());
  // Every step of the script was reached before the run ended.
  EXPECT_EQ(script.Done(), script.Count());
}
