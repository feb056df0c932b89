// Days of the later demo kitchens in the real program, played by the scripted player through
// the window: their drinks lie at the counter's right end, where nothing of the HUD may catch
// the player's clicks.
#include <gtest/gtest.h>

#include <string>

#include "Src/Game/PN_Stats.h"
#include "Support/Game/KitchenPlayer.h"
#include "Tests/Game/GameKit.h"

using Pannato::CGame;

namespace {

const uint32_t kSeed = 11;
const int kPlayerFrameLimit = PlayedFrames(150);

struct SLaterDay {
  bool ended = false;
  bool paused = false;
  Pannato::SLevelRecord record{};
};

// Plays the level's day, its opening cut short, to its end.
SLaterDay PlayDay(int32_t level) {
  SGameFolders folders;
  CRecordingScreens screens;
  CKitchenPlayer player(kSeed, kPlayerFrameLimit);
  SLaterDay day;
  CGameRun run(screens, [&](CGameRun& game) {
    CGame& state = game.Game();
    day.paused = day.paused || state.IsPaused();
    switch (state.GetGameState()) {
      case CGame::GS_OPENING:
        state.SetState(CGame::GS_SERVING);
        break;
      case CGame::GS_SERVING:
        player.Pump();
        break;
      case CGame::GS_DAY_WON:
      case CGame::GS_DAY_LOST:
        day.record = *state.GetStats()->GetLevelRecord();
        day.ended = true;
        return false;
      default: break;
    }
    return player.GetFrame() < kPlayerFrameLimit;
  });
  run.m_Config.m_nLevel = level;
  run.m_fClockPass = kPlayedPass;
  EXPECT_TRUE(run.Run());
  EXPECT_TRUE(day.ended) << player.GetLog();
  EXPECT_FALSE(day.paused) << "a click meant for the kitchen paused the game\n" << player.GetLog();
  EXPECT_GT(day.record.m_nServed, 0) << player.GetLog();
  return day;
}

}  // namespace

TEST(LaterKitchenDays, KitchenTwoDayFourIsPlayedToItsEnd) { PlayDay(1 * Pannato::kLevelsPerEnvironment + 3); }

TEST(LaterKitchenDays, KitchenThreeDayTenIsPlayedToItsEnd) { PlayDay(2 * Pannato::kLevelsPerEnvironment + 9); }
