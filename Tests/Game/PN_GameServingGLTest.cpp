// A working day being served in the real program over the demo content: the HUD, the day's
// clock and its tick, the tutorial's hold and the goal's announcement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Tests/Game/GameKit.h"

using Pannato::CGame;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// One frame of the game's own updates; the probe hears the day's clock.
void Advance(CGame& game, CProbeSound& tick) {
  game.Update(kStep);
  game.PostUpdate(kStep);
  tick.m_fNow = game.GetDayClock();
}

// The day clock at each start of the tick, for a day served without input to its end.
std::vector<float> TickStarts(CGame& game, CProbeSound& tick) {
  std::vector<float> starts;
  for (int i = 0; i < 10000 && game.GetGameState() == CGame::GS_SERVING; ++i) {
    const int plays = tick.m_nPlays;
    Advance(game, tick);
    if (tick.m_nPlays != plays) starts.push_back(game.GetDayClock());
  }
  return starts;
}

void CheckServing(CGame& game, CRecordingScreens& screens, CProbeSound& tick) {
  game.GetSoundPlayer()->SetEffectSound(CGame::kTickSound, &tick);
  game.SetState(CGame::GS_SERVING);
  for (int i = 0; i < 900; ++i) Advance(game, tick);

  // A quarter of a minute in: the HUD shows the day as it stands.
  const float length = game.GetLevelData()->GetDayLength();
  const float clock = game.GetDayClock();
  EXPECT_NEAR(clock, 15.0f, 0.01f);
  EXPECT_FLOAT_EQ(game.GetClock()->m_fRemainingTime, length - clock);
  EXPECT_FLOAT_EQ(game.GetClock()->m_fProgress, clock / length);
  EXPECT_EQ(game.GetCounterText(), std::to_string(game.GetCustomerManager()->CountRemaining()));
  EXPECT_EQ(game.GetCounterText(), std::to_string(game.GetLevelData()->GetCustomers().size())) << "none gone yet";
  game.GetPlayer()->AddMoney(5.0f);
  Advance(game, tick);
  EXPECT_FLOAT_EQ(game.GetScore()->m_fScore, 5.0f);
  const float goal = game.GetLevelData()->GetMinimumMoneyToWin();
  EXPECT_FLOAT_EQ(game.GetProgressBar()->m_fProgress, 5.0f / goal);
  EXPECT_FLOAT_EQ(game.GetProgress(), 5.0f / goal);
  EXPECT_EQ(tick.m_nPlays, 0);

  // Once a second from the first frame past the last ten seconds to the day's last frame.
  const std::vector<float> starts = TickStarts(game, tick);
  EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_LOST);
  ASSERT_EQ(starts.size(), 11u);
  EXPECT_GT(starts.front(), length - 10.0f);
  EXPECT_LT(starts.front(), length - 10.0f + 0.04f);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0f, 0.02f) << i;
  EXPECT_GT(starts.back(), length);

  // Neither while the tutorial runs; while it holds the clock the day stands, and the
  // tutorial's update takes the place of the customers'.
  Kestrom::SEvent restart;
  game.HandleEvent(restart);
  game.SetState(CGame::GS_SERVING);
  screens.m_pTutorial->m_bRunning = true;
  screens.m_pTutorial->m_bHolds = true;
  for (int i = 0; i < 60; ++i) Advance(game, tick);
  EXPECT_EQ(game.GetDayClock(), 0.0f);
  EXPECT_EQ(screens.m_pTutorial->m_nUpdates, 60);
  EXPECT_EQ(game.GetCustomerManager()->GetNextIndex(), 0u);
  screens.m_pTutorial->m_bHolds = false;
  const int plays = tick.m_nPlays;
  while (game.GetGameState() == CGame::GS_SERVING) Advance(game, tick);
  EXPECT_EQ(tick.m_nPlays, plays);
}

TEST(GameServing, TheHudFollowsTheDayAndItsLastTenSecondsTick) {
  SGameFolders folders;
  CRecordingScreens screens;
  CProbeSound tick;
  CGameRun run(screens, [&](CGameRun& program) {
    CheckServing(program.Game(), screens, tick);
    return false;
  });
  run.m_Config = Pannato::CGameStateConfig(0, 0);
  ASSERT_TRUE(run.Run());
}

// A click while the goal is announced shortens the announcement to 90 % of its time.
TEST(GameServing, AClickDuringTheGoalsAnnouncementSkipsMostOfIt) {
  SGameFolders folders;
  CRecordingScreens screens;
  float before = -1.0f, after = -1.0f;
  int clicked = -1;
  CGameRun run(screens, [&](CGameRun& program) {
    CGame& game = program.Game();
    Pannato::CAnimatedTextBubble& announcement = *game.GetGoalAnnouncement();
    if (game.GetGameState() != CGame::GS_SERVING) return true;
    if (before < 0.0f) {
      EXPECT_TRUE(announcement.IsActive());
      before = announcement.GetProgress();
      // Under the top of the screen's middle, away from the kitchen's slots.
      program.PushClick(2048.0f, 1800.0f);
      clicked = program.Frame();
      return true;
    }
    // The press counts in the frame the window's tables see it.
    after = announcement.GetProgress();
    return after < 0.9f && program.Frame() < clicked + 10;
  });
  ASSERT_TRUE(run.Run());
  EXPECT_LT(before, 0.6f);
  EXPECT_LE(run.Frame() - clicked, 4) << "soon after the click, long before its time";
  EXPECT_NEAR(after, 0.9f + kStep / 4.0f, 1e-4f);
}

}  // namespace
