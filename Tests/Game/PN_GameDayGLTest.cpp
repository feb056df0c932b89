// Whole days of the first demo kitchen in the real program: one played by the scripted
// player through the window, one left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Stats.h"
#include "Support/Game/KitchenPlayer.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Tests/Game/GameKit.h"

using Pannato::CGame;

namespace {

const uint32_t kSeed = 11;
const int kPlayerFrameLimit = PlayedFrames(150);

// What the save keeps of a day: the level reached, the level's best progress, the money banked.
struct SKept {
  int32_t reached;
  float progress;
  float money;
};

// What the statistics screen was given.
struct SShownStatistics {
  float ratio = -1.0f;
  int32_t level = -1;
};

SShownStatistics ShownStatistics(const CRecordingScreens& screens) {
  return {screens.m_pStatistics->m_fRatio, screens.m_pStatistics->m_nLevel};
}

SKept Kept(const Pannato::SProfile& profile) {
  return {profile.m_nReachedLevel, profile.m_afLevelProgress[0], profile.m_afEnvironmentMoney[0]};
}

// The profile as the save file holds it: the record read back over a blanked one.
SKept KeptInFile(CGameRun& run) {
  run.Profile().m_nReachedLevel = -1;
  run.Profile().m_afLevelProgress[0] = -1.0f;
  run.Profile().m_afEnvironmentMoney[0] = -1.0f;
  EXPECT_TRUE(Kestrom::g_pSaveModule->GetDataSaver()->Load());
  return Kept(run.Profile());
}

// The screens shown, without the loads.
std::vector<std::string> Shown(const CCallLog& log) {
  std::vector<std::string> shown;
  std::copy_if(log.begin(), log.end(), std::back_inserter(shown),
               [](const std::string& call) { return call.find(" load") == std::string::npos; });
  return shown;
}

}  // namespace

// Two hamburgers and a cola to the customers who asked: the customers' manager ends the
// day before its clock, won; the screens follow one another and level 1 opens.
TEST(GameDay, AGoodDayPlayedThroughTheWindowIsWonEarlyAndSaved) {
  SGameFolders folders;
  CRecordingScreens screens;
  CKitchenPlayer player(kSeed, kPlayerFrameLimit);
  float closedAt = -1.0f;
  Pannato::SLevelRecord record{};
  SKept kept{};
  SShownStatistics statistics;
  std::string goal;
  long goalMoney = -1;
  CGameRun run(screens, [&](CGameRun& game) {
    CGame& day = game.Game();
    switch (day.GetGameState()) {
      case CGame::GS_OPENING:
        if (day.GetLevel() == 0) break;
        goal = day.GetGoalText();
        goalMoney = std::lround(std::ceil(day.GetLevelData()->GetMinimumMoneyToWin()));
        return false;
      case CGame::GS_SERVING:
        player.Pump();
        break;
      case CGame::GS_DAY_WON:
      case CGame::GS_DAY_LOST:
        if (closedAt < 0.0f) {
          closedAt = day.GetDayClock();
          record = *day.GetStats()->GetLevelRecord();
        }
        break;
      case CGame::GS_DAY_STATISTICS:
        if (!screens.m_pStatistics->IsVisible()) break;
        kept = Kept(game.Profile());
        statistics = ShownStatistics(screens);
        screens.m_pStatistics->SetVisible(false);  // as a click on it closes it
        break;
      case CGame::GS_UPGRADE_SHOP:
        screens.m_pShop->Show(false);
        break;
      case CGame::GS_LEVEL_SELECTION:
        screens.m_pSelection->m_nChosen = 1;
        break;
    }
    return true;
  });
  SKept inFile{};
  run.m_Finish = [&inFile](CGameRun& game) { inFile = KeptInFile(game); };
  run.m_fClockPass = kPlayedPass;
  ASSERT_TRUE(run.Run());
  const std::string& log = player.GetLog();
  EXPECT_EQ(record.m_nServed, 3) << log;
  EXPECT_EQ(record.m_nLost, 0) << log;
  EXPECT_GT(closedAt, 0.0f) << log;
  EXPECT_LT(closedAt, 60.0f) << "the customers' manager ends the day before its clock of 81 s\n" << log;
  EXPECT_GE(statistics.ratio, 1.0f) << log;
  EXPECT_EQ(statistics.level, 0);
  EXPECT_EQ(kept.reached, 1);
  EXPECT_FLOAT_EQ(kept.progress, statistics.ratio);
  EXPECT_GE(kept.money, 7.0f) << "the day's money is banked";
  EXPECT_EQ(inFile.reached, kept.reached);
  EXPECT_FLOAT_EQ(inFile.progress, kept.progress);
  EXPECT_FLOAT_EQ(inFile.money, kept.money);
  EXPECT_EQ(Shown(screens.m_Log), std::vector<std::string>({"statistics 0", "shop", "selection"}));
  EXPECT_EQ(goal, "Today's goal: $" + std::to_string(goalMoney));
}

// Nobody served: the day ends lost at its clock, and the save keeps level 0 as the last one
// open.
TEST(GameDay, ADayWithoutInputIsLostAndOpensNothing) {
  SGameFolders folders;
  CRecordingScreens screens;
  bool lost = false;
  float closedAt = -1.0f, dayLength = -1.0f;
  SShownStatistics statistics;
  SKept kept{};
  CGameRun run(screens, [&](CGameRun& game) {
    CGame& day = game.Game();
    if (day.GetGameState() == CGame::GS_DAY_LOST && !lost) {
      lost = true;
      closedAt = day.GetDayClock();
      dayLength = day.GetLevelData()->GetDayLength();
    }
    if (day.GetGameState() != CGame::GS_DAY_STATISTICS) return true;
    statistics = ShownStatistics(screens);
    kept = Kept(game.Profile());
    return false;
  });
  SKept inFile{};
  run.m_Finish = [&inFile](CGameRun& game) { inFile = KeptInFile(game); };
  run.m_fClockPass = kPlayedPass;
  ASSERT_TRUE(run.Run());
  EXPECT_TRUE(lost);
  EXPECT_NEAR(closedAt, dayLength, kPlayedPass) << "the day closes at the end of its clock";
  EXPECT_LT(statistics.ratio, 1.0f);
  EXPECT_EQ(statistics.level, 0);
  EXPECT_EQ(kept.reached, 0);
  EXPECT_EQ(inFile.reached, 0);
}
