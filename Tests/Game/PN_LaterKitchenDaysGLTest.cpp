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

// Plays the level's day, its opening cut short, to its end.
void PlayDay(int32_t level) {
  CKitchenPlayer player(kSeed, kPlayerFrameLimit);
  bool paused = false;
  const SServedDay day = PlayDayFromServing(
      level, kPlayedPass, [&player](CGame&) { player.Pump(); },
      [&](CGame& state) {
        paused = paused || state.IsPaused();
        return player.GetFrame() < kPlayerFrameLimit;
      });
  EXPECT_TRUE(day.m_bEnded) << player.GetLog();
  EXPECT_FALSE(paused) << "a click meant for the kitchen paused the game\n" << player.GetLog();
  EXPECT_GT(day.m_Record.m_nServed, 0) << player.GetLog();
}

}  // namespace

TEST(LaterKitchenDays, KitchenTwoDayFourIsPlayedToItsEnd) { PlayDay(1 * Pannato::kLevelsPerEnvironment + 3); }

TEST(LaterKitchenDays, KitchenThreeDayTenIsPlayedToItsEnd) { PlayDay(2 * Pannato::kLevelsPerEnvironment + 9); }
