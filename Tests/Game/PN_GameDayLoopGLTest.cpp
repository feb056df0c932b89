// The game state's day loop in the real program over the demo content, its screens
// recording fakes that the tests open and close: the transitions between the day's states,
// what a day's end writes into the profile, and the events that act only in some states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Tests/Game/GameKit.h"
#include "Tests/Game/SoundPlayerKit.h"

using Pannato::CGame;
using Pannato::g_bGameCompleted;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The game's frames without the application's: its own updates only.
void Advance(CGame& game, int frames) {
  for (int i = 0; i < frames; ++i) {
    game.Update(kStep);
    game.PostUpdate(kStep);
  }
}

// Frames until the state is reached; false when it is not within the limit.
bool AdvanceTo(CGame& game, int32_t state, int limit = 1200) {
  for (int i = 0; i < limit && game.GetGameState() != state; ++i) Advance(game, 1);
  return game.GetGameState() == state;
}

void Send(CGame& game, int32_t type) {
  Kestrom::SEvent event;
  event.m_nType = type;
  game.HandleEvent(event);
}

// The level's day open and its clock running, with this much money made.
void ServeWith(CGame& game, int32_t level, float money) {
  if (game.GetLevel() != level) game.StartLevel(level);
  Send(game, CGame::EVENT_RESTART);
  game.SetState(CGame::GS_SERVING);
  game.GetPlayer()->AddMoney(money);
  Advance(game, 1);
}

std::vector<std::string> TakeLog(CRecordingScreens& screens) { return std::exchange(screens.m_Log, {}); }

// The day's text of the goal, as the dictionary words it: the goal's money in whole coins.
std::string GoalText(const CGame& game) {
  return "Today's goal: $" + std::to_string(int(std::ceil(game.GetLevelData()->GetMinimumMoneyToWin())));
}

// The sum a goal text shows, read as a player reads it.
int ShownSum(const std::string& text) {
  const size_t digits = text.find_first_of("0123456789");
  return digits == std::string::npos ? -1 : std::stoi(text.substr(digits));
}

struct SDayEnd {
  int32_t level;
  float below;  // the money against the level's goal: 1 short of it, or the goal (whole)
  int32_t closing;
  int32_t afterStatistics;
  std::vector<std::string> log;  // from the statistics' close
};

// The closing day's two sounds, counted.
struct SDaySounds {
  CProbeSound lost, won;
  void Attach(CGame& game) {
    game.GetSoundPlayer()->SetEffectSound(CGame::kLostSound, &lost);
    game.GetSoundPlayer()->SetEffectSound(CGame::kWonSound, &won);
  }
  std::pair<int, int> Plays() const { return {lost.m_nPlays, won.m_nPlays}; }
};

// The end's fade runs from 0 past 1.0 at half a unit a second.
constexpr int kEndFadeFrames = 120;

// Every state the day can be in.
const int32_t kAllStates[] = {CGame::GS_OPENING,         CGame::GS_SERVING,        CGame::GS_DAY_LOST,
                              CGame::GS_DAY_WON,         CGame::GS_DAY_STATISTICS, CGame::GS_UPGRADE_SHOP,
                              CGame::GS_LEVEL_SELECTION, CGame::GS_MINI_GAME};

void CheckDayEnds(CGameRun& run, CRecordingScreens& screens, SDaySounds& sounds) {
  CGame& game = run.Game();
  sounds.Attach(game);
  // Every level open: only the last level won ends the game.
  run.Profile().m_nReachedLevel = CGame::kLevelCount;
  // The last of an environment won leads to the next environment's comic.
  const SDayEnd rows[] = {
      {3, 1, CGame::GS_DAY_LOST, CGame::GS_UPGRADE_SHOP, {"shop"}},
      {3, 0, CGame::GS_DAY_WON, CGame::GS_UPGRADE_SHOP, {"shop"}},
      {14, 1, CGame::GS_DAY_LOST, CGame::GS_UPGRADE_SHOP, {"shop"}},
      {14, 0, CGame::GS_DAY_WON, CGame::GS_LEVEL_SELECTION, {"selection", "comic play"}},
      {74, 1, CGame::GS_DAY_LOST, CGame::GS_UPGRADE_SHOP, {"shop"}},
  };
  for (const SDayEnd& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level) + ", short by " + std::to_string(int(row.below)));
    game.StartLevel(row.level);
    TakeLog(screens);
    const float money = std::ceil(game.GetLevelData()->GetMinimumMoneyToWin()) - row.below;
    ServeWith(game, row.level, money);
    const auto [lost, won] = sounds.Plays();
    Send(game, CGame::EVENT_DAY_OVER);
    EXPECT_EQ(game.GetGameState(), row.closing);
    const bool dayWon = row.closing == CGame::GS_DAY_WON;
    EXPECT_EQ(sounds.Plays(), std::make_pair(lost + !dayWon, won + dayWon));
    EXPECT_FALSE(game.IsDayWon());
    const int trackBefore = game.GetSoundPlayer()->GetTrack();
    Advance(game, kEndFadeFrames - 1);
    EXPECT_EQ(game.GetGameState(), row.closing) << "until the fade is over";
    ASSERT_TRUE(AdvanceTo(game, CGame::GS_DAY_STATISTICS, 3));
    EXPECT_EQ(game.IsDayWon(), dayWon);
    EXPECT_FLOAT_EQ(screens.m_pStatistics->m_fRatio, money / game.GetLevelData()->GetMinimumMoneyToWin());
    EXPECT_EQ(TakeLog(screens), std::vector<std::string>{"statistics " + std::to_string(row.level)});
    Advance(game, 5);
    EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_STATISTICS) << "waits for the screen to close";
    screens.m_pStatistics->SetVisible(false);
    Advance(game, 1);
    EXPECT_EQ(game.GetGameState(), row.afterStatistics);
    EXPECT_EQ(TakeLog(screens), row.log);
    EXPECT_EQ(game.GetSoundPlayer()->GetTrack() != trackBefore, row.afterStatistics == CGame::GS_LEVEL_SELECTION)
        << "the next track after a comic";
  }
}

// The shop closed: the save is written and the selection opens; a level chosen there opens
// its day.
void CheckShopAndSelection(CGameRun& run, CRecordingScreens& screens, CCountingWriter& writer) {
  CGame& game = run.Game();
  ServeWith(game, 3, 0);
  Send(game, CGame::EVENT_DAY_OVER);
  ASSERT_TRUE(AdvanceTo(game, CGame::GS_DAY_STATISTICS));
  screens.m_pStatistics->SetVisible(false);
  Advance(game, 1);
  ASSERT_EQ(game.GetGameState(), CGame::GS_UPGRADE_SHOP);
  TakeLog(screens);
  const int writes = writer.m_nWrites;
  screens.m_pShop->m_bVisible = false;
  Advance(game, 1);
  EXPECT_EQ(game.GetGameState(), CGame::GS_LEVEL_SELECTION);
  EXPECT_EQ(writer.m_nWrites, writes + 1);
  EXPECT_EQ(TakeLog(screens), std::vector<std::string>{"selection"});

  // A level of the kitchen in use, then one of the next kitchen, which loads its shop and
  // the comic after it.
  struct SChoice {
    int32_t environment, position;
    std::vector<std::string> log;
  };
  const SChoice choices[] = {{0, 4, {}}, {1, 4, {"shop load 1", "comic load 2"}}};
  for (const SChoice& choice : choices) {
    SCOPED_TRACE("environment " + std::to_string(choice.environment) + " position " + std::to_string(choice.position));
    if (game.GetGameState() != CGame::GS_LEVEL_SELECTION) game.SetState(CGame::GS_LEVEL_SELECTION);
    TakeLog(screens);
    screens.m_pSelection->m_nChosen = choice.environment * CGame::kLevelsPerEnvironment + choice.position;
    Advance(game, 1);
    EXPECT_EQ(game.GetLevel(), choice.environment * CGame::kLevelsPerEnvironment + choice.position);
    EXPECT_EQ(game.GetLevelData()->GetEnvironment(), choice.environment);
    EXPECT_EQ(game.GetLevelData()->GetLevel(), choice.position);
    EXPECT_EQ(game.GetGameState(), CGame::GS_OPENING);
    EXPECT_FALSE(screens.m_pSelection->m_bVisible);
    EXPECT_EQ(game.GetGoalText(), GoalText(game));
    EXPECT_EQ(TakeLog(screens), choice.log);
  }
}

// Customers still at the counter when the day ends count as lost.
void CheckCounterCustomersLost(CGameRun& run) {
  CGame& game = run.Game();
  ServeWith(game, 3, 0);
  auto waiting = [&game] {
    const auto& present = game.GetCustomerManager()->GetPresentCustomers();
    return std::count_if(present.begin(), present.end(), [](const Pannato::CCustomer* customer) {
      return customer->m_nState == Pannato::CCustomer::kStateWaiting;
    });
  };
  for (int i = 0; i < 3600 && waiting() == 0; ++i) Advance(game, 1);
  const long atCounter = waiting();
  ASSERT_GT(atCounter, 0);
  const int32_t lostBefore = game.GetStats()->GetLevelRecord()->m_nLost;
  Send(game, CGame::EVENT_DAY_OVER);
  EXPECT_EQ(game.GetStats()->GetLevelRecord()->m_nLost, lostBefore + atCounter);
}

// The restart opens the same level's day from every state, its record and money history
// cleared; the day's end acts only while the day is served.
void CheckEventsByState(CGameRun& run, CRecordingScreens& screens) {
  CGame& game = run.Game();
  for (int32_t state : kAllStates) {
    SCOPED_TRACE("state " + std::to_string(state));
    game.SetState(state);
    Pannato::SLevelRecord& record = *game.GetStats()->GetLevelRecord();
    record.m_nServed = 2;
    record.m_fEarnings = 7.0f;
    game.GetStats()->SetClock(3.0f);
    game.GetStats()->RecordMoney(7.0f);
    Send(game, CGame::EVENT_RESTART);
    EXPECT_EQ(game.GetGameState(), CGame::GS_OPENING);
    EXPECT_EQ(game.GetLevel(), 19);
    EXPECT_EQ(record.m_nServed, 0);
    EXPECT_EQ(record.m_fEarnings, 0.0f);
    EXPECT_EQ(game.GetStats()->GetHistoryIndex(), 0u);
    EXPECT_EQ(game.GetStats()->GetMovement(1).m_fAmount, 0.0f);

    if (state == CGame::GS_SERVING) continue;
    game.SetState(state);
    Send(game, CGame::EVENT_DAY_OVER);
    EXPECT_EQ(game.GetGameState(), state) << "the day's end outside its serving";
  }
  Send(game, CGame::EVENT_RESTART);
  TakeLog(screens);

  // The pause toggles only while no day-end screen shows.
  bool* const shown[] = {&screens.m_pStatistics->m_bVisible, &screens.m_pShop->m_bVisible,
                         &screens.m_pSelection->m_bVisible};
  for (bool* screen : shown) {
    *screen = true;
    Send(game, CGame::EVENT_PAUSE);
    EXPECT_FALSE(game.IsPaused());
    *screen = false;
  }
  Send(game, CGame::EVENT_PAUSE);
  EXPECT_TRUE(game.IsPaused());
  Send(game, CGame::EVENT_PAUSE);
  EXPECT_FALSE(game.IsPaused());
}

// A restart part-way through the opening or the closing starts the new day's sign and fades
// from their beginnings: the sign swings in from its start, and a closing lasts its whole fade.
void CheckRestartsStartTheFadesAnew(CGameRun& run) {
  CGame& game = run.Game();
  Send(game, CGame::EVENT_RESTART);
  Advance(game, kEndFadeFrames / 2);
  ASSERT_EQ(game.GetGameState(), CGame::GS_OPENING);
  Send(game, CGame::EVENT_RESTART);
  Advance(game, 1);
  EXPECT_LT(game.GetOpeningSign()->GetProgress(), 0.05f) << "the sign swings in from its start";
  EXPECT_LT(game.GetGoalAnnouncement()->GetProgress(), 0.05f) << "the goal slides in from its start";

  ServeWith(game, game.GetLevel(), 0);
  Send(game, CGame::EVENT_DAY_OVER);
  Advance(game, kEndFadeFrames / 2);
  ServeWith(game, game.GetLevel(), 0);
  Send(game, CGame::EVENT_DAY_OVER);
  Advance(game, kEndFadeFrames - 1);
  EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_LOST) << "the closing after a restart lasts its whole fade";
}

TEST(GameDayLoop, TheDaysStatesFollowEachOtherAsTheScreensClose) {
  SGameFolders folders;
  CRecordingScreens screens;
  CCountingWriter writer;
  SDaySounds sounds;
  CGameRun run(screens, [&](CGameRun& game) {
    Pannato::CContext::Get()->m_pSaveWriter = &writer;
    TakeLog(screens);
    // The opening ends when the sign has swung in and out.
    EXPECT_EQ(game.Game().GetGameState(), CGame::GS_OPENING);
    EXPECT_TRUE(AdvanceTo(game.Game(), CGame::GS_SERVING, 300));
    EXPECT_GE(game.Game().GetOpeningSign()->GetProgress(), 1.0f);
    CheckDayEnds(game, screens, sounds);
    CheckCounterCustomersLost(game);
    CheckShopAndSelection(game, screens, writer);
    CheckEventsByState(game, screens);
    CheckRestartsStartTheFadesAnew(game);
    return false;
  });
  ASSERT_TRUE(run.Run());
}

// Every day of the demo's kitchens, opened: the sum its goal text shows ends the day won, with
// the HUD's bar full and the day recorded as won in the profile; one coin less ends it lost.
void CheckEveryDaysGoal(CGameRun& run, CRecordingScreens& screens) {
  CGame& game = run.Game();
  for (int32_t level = 0; level < CGame::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    game.StartLevel(level);
    Send(game, CGame::EVENT_RESTART);
    const std::string text = game.GetGoalText();
    const int shown = ShownSum(text);
    ASSERT_GT(shown, 0) << text;
    SCOPED_TRACE(text + ", the goal " + std::to_string(game.GetLevelData()->GetMinimumMoneyToWin()));

    ServeWith(game, level, float(shown - 1));
    EXPECT_LT(game.GetProgress(), 1.0f);
    EXPECT_FALSE(game.GetProgressBar()->m_bGoalSoundPlayed) << "the bar reached its goal a coin short";
    Send(game, CGame::EVENT_DAY_OVER);
    EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_LOST) << "a coin less than the sum shown";

    ServeWith(game, level, float(shown));
    EXPECT_GE(game.GetProgress(), 1.0f);
    EXPECT_TRUE(game.GetProgressBar()->m_bGoalSoundPlayed) << "the bar short of its goal at the sum shown";
    Send(game, CGame::EVENT_DAY_OVER);
    EXPECT_EQ(game.GetGameState(), CGame::GS_DAY_WON) << "the sum shown";
    ASSERT_TRUE(AdvanceTo(game, CGame::GS_DAY_STATISTICS));
    EXPECT_TRUE(game.IsDayWon());
    EXPECT_GE(run.Profile().m_afLevelProgress[level], 1.0f) << "the day recorded as won";
    screens.m_pStatistics->SetVisible(false);
  }
}

TEST(GameDayLoop, EveryDaysGoalTextShowsTheLeastSumThatWins) {
  SGameFolders folders;
  CRecordingScreens screens;
  CGameRun run(screens, [&screens](CGameRun& game) {
    CheckEveryDaysGoal(game, screens);
    return false;
  });
  ASSERT_TRUE(run.Run());
}

// A selection closed without a choice goes back to the menu, after saving.
TEST(GameDayLoop, ASelectionClosedWithoutAChoiceSavesAndFinishesTheState) {
  SGameFolders folders;
  CRecordingScreens screens;
  const SFinishedRun run = RunToFinish(screens, [&screens](CGame& game) {
    game.SetState(CGame::GS_LEVEL_SELECTION);
    screens.m_pSelection->m_bVisible = false;
  });
  EXPECT_TRUE(run.m_bLeft);
  EXPECT_EQ(run.m_nFrames, 1);
  EXPECT_EQ(run.m_nSaves, 1);
}

// The last level won ends the game as soon as its statistics close, whether this day opened
// the end or an earlier one did.
TEST(GameDayLoop, TheLastLevelWonFinishesTheStateWithTheEnding) {
  struct SEnding {
    const char* name;
    int32_t reached;
    float best;
  };
  const SEnding rows[] = {{"first won", CGame::kLevelCount - 1, 0.0f}, {"won before", CGame::kLevelCount, 1.0f}};
  const int32_t last = CGame::kLevelCount - 1;
  for (const SEnding& row : rows) {
    SCOPED_TRACE(row.name);
    SGameFolders folders;
    CRecordingScreens screens;
    g_bGameCompleted = false;
    int32_t reachedAtStatistics = -1;
    const SFinishedRun run = RunToFinish(screens, [&](CGame& game) {
      Pannato::SProfile& profile = Pannato::SaveRecord()->m_aProfiles[0];
      profile.m_nReachedLevel = row.reached;
      profile.m_afLevelProgress[last] = row.best;
      game.StartLevel(last);
      screens.m_Log.clear();
      ServeWith(game, last, std::ceil(game.GetLevelData()->GetMinimumMoneyToWin()));
      Send(game, CGame::EVENT_DAY_OVER);
      ASSERT_TRUE(AdvanceTo(game, CGame::GS_DAY_STATISTICS));
      reachedAtStatistics = profile.m_nReachedLevel;
      EXPECT_FALSE(g_bGameCompleted) << "not before the statistics close";
      screens.m_pStatistics->SetVisible(false);
    });
    EXPECT_EQ(reachedAtStatistics, CGame::kLevelCount);
    EXPECT_TRUE(run.m_bLeft);
    EXPECT_EQ(run.m_nFrames, 1);
    EXPECT_TRUE(g_bGameCompleted);
    for (const char* next : {"shop", "selection", "comic play"}) {
      EXPECT_EQ(std::count(screens.m_Log.begin(), screens.m_Log.end(), next), 0) << next;
    }
    g_bGameCompleted = false;
  }
}

// The days' results in the profile: the best progress of a level only rises, and the first
// won day of a level opens the next one.
TEST(GameDayLoop, ADaysEndRecordsItsBestProgressAndTheReachedLevel) {
  struct SRecord {
    float best, progress;
    int32_t reached, level;
    float bestAfter;
    int32_t reachedAfter;
  };
  // Money is whole: the progress is the nearest a whole amount makes.
  const SRecord rows[] = {
      {0.5f, 1.2f, 3, 5, 1.2f, 6},
      {1.2f, 0.9f, 6, 5, 1.2f, 6},
      {0.9f, 1.0f, 10, 2, 1.0f, 10},
      {0.0f, 1.2f, 74, 74, 1.2f, 75},
  };
  SGameFolders folders;
  CRecordingScreens screens;
  CGameRun run(screens, [&rows, &screens](CGameRun& game) {
    CGame& state = game.Game();
    // Awarded already: no reward joins the day's money in the bank.
    for (Pannato::SAchievementRecord& record : game.Profile().m_aAchievements) record.m_bAwarded = 1;
    for (const SRecord& row : rows) {
      SCOPED_TRACE("level " + std::to_string(row.level) + " progress " + std::to_string(row.progress));
      Pannato::SProfile& profile = game.Profile();
      profile.m_afLevelProgress[row.level] = row.best;
      profile.m_nReachedLevel = row.reached;
      state.StartLevel(row.level);
      const float goal = state.GetLevelData()->GetMinimumMoneyToWin();
      float& bank = profile.m_afEnvironmentMoney[row.level / CGame::kLevelsPerEnvironment];
      const float banked = bank;
      const float money = std::round(row.progress * goal);
      const float progress = money / goal;
      EXPECT_EQ(progress >= 1.0f, row.progress >= 1.0f);
      ServeWith(state, row.level, money);
      EXPECT_FLOAT_EQ(state.GetProgress(), progress);
      Send(state, CGame::EVENT_DAY_OVER);
      EXPECT_TRUE(AdvanceTo(state, CGame::GS_DAY_STATISTICS));
      EXPECT_FLOAT_EQ(profile.m_afLevelProgress[row.level], row.bestAfter == row.best ? row.best : progress);
      EXPECT_EQ(profile.m_nReachedLevel, row.reachedAfter);
      EXPECT_FLOAT_EQ(bank, banked + money) << "the day's money banked";
      EXPECT_EQ(state.GetPlayer()->GetDayMoney(), 0.0f);
      screens.m_pStatistics->SetVisible(false);
    }
    return false;
  });
  ASSERT_TRUE(run.Run());
}

}  // namespace
