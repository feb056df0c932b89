// The "Game" state's own screens in the real program: its copy of the level selection, and the
// next kitchen's comic after the last day of a kitchen is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksEventHandler.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Support/PixelColours.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameKit.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"

using Pannato::CGame;

namespace {}  // namespace

TEST(GameOwnScreens, WinningDayFifteenOfTheFirstKitchenPlaysTheSecondComic) {
  SGameFolders folders;
  int checks = 0;
  CGameRun run(Pannato::GetProgramScreens(), [&](CGameRun& program) {
    CGame& game = program.Game();
    const auto& comics = dynamic_cast<const Pannato::CComics&>(*game.GetComics());
    if (game.GetGameState() == CGame::GS_SERVING && game.GetPlayer()->GetDayMoney() == 0.0f) {
      game.GetPlayer()->AddMoney(std::ceil(game.GetLevelData()->GetMinimumMoneyToWin()));
      return true;
    }
    if (game.GetGameState() == CGame::GS_SERVING) {
      // A frame later, when the day's progress counts the money.
      Kestrom::SEvent over;
      over.m_nType = CGame::EVENT_DAY_OVER;
      game.HandleEvent(over);
      EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_WON);
      return true;
    }
    if (game.GetGameState() == CGame::GS_DAY_STATISTICS) {
      game.GetLevelStatistics()->SetVisible(false);
      return true;
    }
    if (game.GetGameState() != CGame::GS_LEVEL_SELECTION) return true;
    EXPECT_TRUE(comics.IsPlaying());
    const Kestrom::CResourceLayout2D* second =
        Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), "ComicsLayout_1");
    if (!second) {
      ADD_FAILURE() << "no layout ComicsLayout_1";
      return false;
    }
    EXPECT_EQ(comics.GetFrame()->GetScreen()->GetLayoutData(), second->GetLayout()) << "comic 1's panels";
    // The played cook's face about the middle of the scene, where the menu's tests see it.
    const uint32_t skin = Opaque(SMenuColours::kCooks[std::max(0, game.GetProfile()->m_nAvatar)]);
    const CBackBufferPixels frame = DrawProgramFrame();
    int face = 0;
    for (float y = 1946.0f; y < 2074.0f; y += 4.0f) {
      for (float x = 2020.0f; x < 2076.0f; x += 4.0f) face += ColorsWithin(frame.At2D(x, y), skin, 8, false);
    }
    EXPECT_GE(face, 10) << "the played cook's face";
    ++checks;
    return false;
  });
  run.m_Config = Pannato::CGameStateConfig{14, 0};
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(checks, 1);
}

// Reached 37: the game's copy opens on the third kitchen; the second kitchen's second day is
// level 16.
TEST(GameOwnScreens, TheLevelSelectionCopyReportsTheChosenLevel) {
  SGameFolders folders;
  int checks = 0;
  CGameRun run(Pannato::GetProgramScreens(), [&](CGameRun& program) {
    auto& selection = dynamic_cast<Pannato::CLevelSelection&>(*program.Game().GetLevelSelection());
    program.Profile().m_nReachedLevel = 37;
    selection.Refresh();
    selection.Show(true);
    EXPECT_EQ(selection.GetEnvironment(), 2);
    for (const char* item : {"Env_2", "Level_2"}) {
      Kestrom::CIntEventArgs pressed(selection.GetScreen()->GetItemId(item));
      selection.HandleEvent({0, 0, -1, Pannato::GUI_EVENT_PRESSED, &pressed});
    }
    EXPECT_EQ(selection.TakeChosenLevel(), 16);
    selection.Show(false);
    ++checks;
    return false;
  });
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(checks, 1);
}
