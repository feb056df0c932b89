// The program's pause menu in the game's working day over the demo content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Framework/App/ksEventArgs.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_PauseMenu.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Tests/Game/GameKit.h"

using Pannato::CGame;

namespace {

// The game's screens as fakes but its pause menu, which is the program's.
class CPauseMenuScreens : public CRecordingScreens {
 public:
  std::unique_ptr<Pannato::IPauseMenu> CreatePauseMenu() override {
    auto menu = std::make_unique<Pannato::CPauseMenu>();
    m_pMenu = menu.get();
    return menu;
  }
  Pannato::CPauseMenu* m_pMenu = nullptr;
};

struct SGameFolders {
  CWorkingFolder m_Restore{std::filesystem::current_path().string()};
  CTempFolder m_Data;
  CScopedEnvironment m_AppData{"APPDATA", m_Data.GetPath().c_str()};
};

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
  int phase = 0, frames = 0;
  CGameRun run(screens, [&](CGameRun& program) {
    CGame& game = program.Game();
    if (++frames > 3000) {
      ADD_FAILURE() << "stuck in phase " << phase;
      return false;
    }
    switch (phase) {
      case 0:
        if (game.GetGameState() != CGame::GS_SERVING || game.GetDayClock() < 1.0f) return true;
        PushKey(SDL_SCANCODE_ESCAPE, true);
        ++phase;
        return true;
      case 1:
        PushKey(SDL_SCANCODE_ESCAPE, false);
        ++phase;
        return true;
      case 2:
        if (!game.IsPaused()) return true;
        EXPECT_TRUE(screens.m_pMenu->IsVisible()) << "Escape shows the pause menu";
        PressButton(*screens.m_pMenu, button);
        ++phase;
        return true;
      default:
        return !check(game, *screens.m_pMenu);
    }
  });
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(phase, 3);
}

}  // namespace

TEST(GamePauseMenu, ResumePlaysOnWithTheDayWhereItStood) {
  float clock = -1.0f;
  PauseThenPress("Resume", [&clock](CGame& game, Pannato::CPauseMenu& menu) {
    if (game.IsPaused()) return false;
    EXPECT_FALSE(menu.IsVisible());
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
    if (game.IsPaused() || game.GetDayClock() >= 1.0f) return false;
    EXPECT_FALSE(menu.IsVisible());
    EXPECT_EQ(game.GetLevel(), 0);
    return true;
  });
}
