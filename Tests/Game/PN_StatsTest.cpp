/*
 * Exercises CStats, which loads achievement goals from an XML file and tracks money movements in a
 * 200-slot ring. It keeps a record per level, updates each achievement's best value or count, and
 * awards goals once they are met. The fixture builds the game's context singleton and points it at
 * local objects: a player, a fixed level, game data, a sound player, an announcer and a counting
 * save writer. All goals start out of reach. A test sets the goals it needs in m_Params before
 * Load, because Load writes them to the virtual folder and mounts it. Without a played profile, or
 * with ids and levels out of range, checks do nothing and lookups return null.
 */
#include "Src/Game/PN_Stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Src/Game/PN_AchievementAnnouncer.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveWriter.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Support/CaughtAssertions.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"

using namespace Pannato;

namespace {

// Paths the statistics and the game data read from the mounted virtual folder.
const char kAchievementsFile[] = "App/Configs/Achievements.xml";
const char kGameDataFile[] = "App/Configs/GameData.xml";
// Used as every goal's first parameter so that no check awards anything by accident.
const float kUnreachable = 1000000.0f;

// The level data with its answers fixed by the test; it reads no file.
class CFixedLevel : public CLevelData {
 public:
  // Built with null sources; the overrides fix the environment and level the statistics ask for,
  // with a flat upgrade cost of 10.
  CFixedLevel() : CLevelData(nullptr, nullptr) {}
  int32_t GetEnvironment() const override { return m_nEnvironment; }
  int32_t GetLevel() const override { return m_nLevel; }
  float GetEnvironmentUpgradeCost(int32_t, int32_t) const override { return 10.0f; }

  int32_t m_nEnvironment = 1;
  int32_t m_nLevel = 4;
};

// Keeps the announced achievement ids in order so tests can check both which ones were awarded and
// the order they came in.
class CRecordingAnnouncer : public IAchievementAnnouncer {
 public:
  void AnnounceAchievement(int32_t achievement) override { m_Announced.push_back(achievement); }
  std::vector<int32_t> m_Announced;
};

// Counts save requests; awards and rising bests are expected to write exactly once per call.
class CCountingSaveWriter : public ISaveWriter {
 public:
  void WriteSave() override { ++m_nWrites; }
  int m_nWrites = 0;
};

// Foods and dishes with the names the checks look for; Juice is left out.
const char kGameData[] =
    "<GameData><Ingredients>"
    "<Ingredient Name=\"Cola\"/><Ingredient Name=\"BreadHamburger\"/><Ingredient Name=\"BreadHotDog\"/>"
    "<Ingredient Name=\"Sausage\" TransformationStage=\"1\"/><Ingredient Name=\"Egg\" TransformationStage=\"0\"/>"
    "<Ingredient Name=\"Fries\" TransformationStage=\"1\"/><Ingredient Name=\"PancakeTri\"/>"
    "<Ingredient Name=\"PancakeRound\"/>"
    "</Ingredients><Dishes>"
    "<Dish Name=\"Hotdog\"><Ingredients><Ingredient Name=\"BreadHotDog\"/><Ingredient Name=\"Sausage\"/>"
    "</Ingredients></Dish>"
    "<Dish Name=\"EggSausage\"><Ingredients><Ingredient Name=\"Egg\"/><Ingredient Name=\"Sausage\"/>"
    "</Ingredients></Dish>"
    "<Dish Name=\"TriStack\"><Ingredients><Ingredient Name=\"PancakeTri\"/></Ingredients></Dish>"
    "<Dish Name=\"RoundStack\"><Ingredients><Ingredient Name=\"PancakeRound\"/></Ingredients></Dish>"
    "<Dish Name=\"Burger\"><Ingredients><Ingredient Name=\"BreadHamburger\"/></Ingredients></Dish>"
    "</Dishes></GameData>";

// Emits one Achievement element per entry, in order; std::to_string writes six decimals, so 30
// becomes "30.000000".
std::string AchievementsFile(const std::vector<SAchievementParams>& params) {
  std::string text = "<Achievements>";
  for (const SAchievementParams& p : params) {
    text += "<Achievement Param1=\"" + std::to_string(p.m_fParam1) + "\" Param2=\"" + std::to_string(p.m_fParam2) +
            "\" Reward=\"" + std::to_string(p.m_fReward) + "\"/>";
  }
  return text + "</Achievements>";
}

// A played profile in the game's context with the statistics, the player, the level, the
// game data above, a sound player whose achievement sound records, the announcer and a
// counting save writer. Every goal is out of reach until a test sets its own.
class StatsTest : public testing::Test {
 protected:
  // The device is released before the sound player's Init, and only the achievement sound is put
  // in the table. The profile is marked in use so the player counts as playing. The game data file
  // is added now but mounted only in Load.
  StatsTest() {
    ReleaseDirectSound();
    m_Params.assign(kAchievementCount, SAchievementParams{kUnreachable, 0.0f, 0.0f});
    m_Folder.Add(kGameDataFile, std::string(kGameData));
    CContext::Create();
    CContext* context = CContext::Get();
    m_pPlayer = std::make_unique<CPlayer>();
    m_Profile.m_bInUse = 1;
    m_pPlayer->SetProfile(&m_Profile);
    m_Sounds.Set(CStats::kAchievementSound, &m_AchievementSound);
    m_SoundPlayer.Init("Music/", true, m_Sounds);
    context->m_pPlayer = m_pPlayer.get();
    context->m_pStats = &m_Stats;
    context->m_pLevelData = &m_Level;
    context->m_pGameData = &m_Data;
    context->m_pSoundPlayer = &m_SoundPlayer;
    context->m_pAchievementBubble = &m_Announcer;
    context->m_pSaveWriter = &m_Saves;
  }
  // Deletes the context singleton that the constructor created, so each test starts with a new
  // one.
  ~StatsTest() override { delete CContext::Get(); }

  // Writes the goals of m_Params and the game data, and loads both.
  void Load() {
    // Adding the file before mounting means goals changed after Load are never read.
    m_Folder.Add(kAchievementsFile, AchievementsFile(m_Params));
    m_Folder.Mount(false);
    m_Stats.LoadAchievements();
    m_Data.Load();
  }

  // The clock is set first, so the movement AddMoney records carries that time.
  void EarnAt(float clock, float amount) {
    m_Stats.SetClock(clock);
    m_pPlayer->AddMoney(amount);
  }

  // Dereferences without a check; this is valid only with a profile set and n below
  // kAchievementCount.
  const SAchievementRecord& Progress(int32_t n) { return *m_Stats.GetAchievementProgress(n); }
  bool Awarded(int32_t n) { return Progress(n).m_bAwarded != 0; }

  CVfsFolder m_Folder;
  std::vector<SAchievementParams> m_Params;
  SProfile m_Profile = {};
  std::unique_ptr<CPlayer> m_pPlayer;
  CStats m_Stats;
  CFixedLevel m_Level;
  CGameData m_Data;
  CRecordingSound m_AchievementSound;
  CSoundTable m_Sounds;
  CSoundPlayer m_SoundPlayer;
  CRecordingAnnouncer m_Announcer;
  CCountingSaveWriter m_Saves;
};

// The demo content must hold exactly kAchievementCount elements and load without any reported
// assertion. Values are spot-checked at the first, ninth and last entries.
TEST_F(StatsTest, TheDemoFileHoldsNineteenAchievements) {
  const std::string demo = ReadSourceFile("Content/App/Configs/Achievements.xml");
  size_t elements = 0;
  // The trailing space in the search text keeps the root element <Achievements> from being
  // counted.
  for (size_t at = demo.find("<Achievement "); at != std::string::npos; at = demo.find("<Achievement ", at + 1)) {
    ++elements;
  }
  EXPECT_EQ(elements, size_t(kAchievementCount));
  m_Folder.Add(kAchievementsFile, demo);
  m_Folder.Mount(false);
  SCaughtAssertions caught;
  m_Stats.LoadAchievements();
  EXPECT_TRUE(caught.messages.empty());
  EXPECT_FLOAT_EQ(m_Stats.GetParams(0).m_fParam1, 30.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetParams(0).m_fParam2, 10.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetParams(0).m_fReward, 50.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetParams(8).m_fParam1, 3.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetParams(18).m_fReward, 200.0f);
  for (int32_t n = 0; n < kAchievementCount; ++n) EXPECT_GT(m_Stats.GetParams(n).m_fParam1, 0.0f) << n;
}

// With 21 entries, a single message is reported and entry 18 keeps its own values (18 and 118), so
// reading stops after the nineteenth.
TEST_F(StatsTest, MoreThanNineteenAreReportedAndLeftOut) {
  std::vector<SAchievementParams> params;
  for (int i = 0; i < 21; ++i) params.push_back({float(i), 0.0f, float(100 + i)});
  m_Folder.Add(kAchievementsFile, AchievementsFile(params));
  m_Folder.Mount(false);
  SCaughtAssertions caught;
  m_Stats.LoadAchievements();
  EXPECT_EQ(caught.messages, std::vector<std::string>{"App/Configs/Achievements.xml: only 19 achievements are read"});
  EXPECT_FLOAT_EQ(m_Stats.GetParams(18).m_fParam1, 18.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetParams(18).m_fReward, 118.0f);
}

// A missing attribute reads as 0, and the Other element is skipped, so the empty Achievement is
// entry 1.
TEST_F(StatsTest, MissingAttributesReadZero) {
  m_Folder.Add(kAchievementsFile, std::string("<A><Achievement Param1=\"4\"/><Other Param1=\"9\"/><Achievement/></A>"));
  m_Folder.Mount(false);
  m_Stats.LoadAchievements();
  const SAchievementParams& first = m_Stats.GetParams(0);
  EXPECT_EQ((std::vector<float>{first.m_fParam1, first.m_fParam2, first.m_fReward}), (std::vector<float>{4, 0, 0}));
  EXPECT_FLOAT_EQ(m_Stats.GetParams(1).m_fParam1, 0.0f) << "only Achievement elements count";
}

// With nothing in the folder, loading exits with code 1 and names the file.
TEST(StatsDeathTest, AMissingFileIsFatal) {
  EXPECT_EXIT(
      {
        CVfsFolder folder;
        folder.Mount(false);
        CStats().LoadAchievements();
      },
      testing::ExitedWithCode(1), "No such file: App/Configs/Achievements.xml");
}

// The first movement lands in slot 1, so the index points at the last slot written. AddMoney(2.9)
// records only 2. Spending records the full negative amount but adds only the whole part to
// m_fSpent: 0.9 adds 0 and 12.7 adds 12.
TEST_F(StatsTest, MoneyMovementsGoRoundTheRing) {
  Load();
  m_pPlayer->AddMoney(2.9f);
  EXPECT_EQ(m_Stats.GetHistoryIndex(), 1u);
  EXPECT_FLOAT_EQ(m_Stats.GetMovement(1).m_fAmount, 2.0f);
  const struct {
    float spent;
    float recorded;
    float addedToSpent;
  } kSpending[] = {{0.9f, -0.9f, 0.0f}, {12.7f, -12.7f, 12.0f}};
  for (const auto& c : kSpending) {
    const float before = m_Stats.GetLevelRecord()->m_fSpent;
    m_pPlayer->SpendMoney(c.spent);
    EXPECT_FLOAT_EQ(m_Stats.GetMovement(int32_t(m_Stats.GetHistoryIndex())).m_fAmount, c.recorded) << c.spent;
    EXPECT_FLOAT_EQ(m_Stats.GetLevelRecord()->m_fSpent - before, c.addedToSpent) << c.spent;
  }
  // 3 movements so far plus 197 here makes 200; movement k lands in slot k % 200, so the 200th is
  // in slot 0.
  for (int i = 3; i < 200; ++i) m_Stats.RecordMoney(float(i));
  EXPECT_EQ(m_Stats.GetHistoryIndex(), 0u) << "the 200th";
  EXPECT_FLOAT_EQ(m_Stats.GetMovement(0).m_fAmount, 199.0f);
  m_Stats.SetClock(7.5f);
  m_Stats.RecordMoney(201.0f);
  EXPECT_EQ(m_Stats.GetHistoryIndex(), 1u) << "the 201st overwrites the oldest";
  EXPECT_FLOAT_EQ(m_Stats.GetMovement(1).m_fAmount, 201.0f);
  EXPECT_FLOAT_EQ(m_Stats.GetMovement(1).m_fTime, 7.5f);
}

// Earnings of 10 at 1, 5 and 9 s within a 10 s window, laid where the ring puts them.
class MoneyWindowTest : public StatsTest {
 protected:
  // Goal 0 is a sum of 30 within a 10 second window, and goal 1 is 3 earnings; both have no
  // reward.
  void SetUp() override {
    m_Params[0] = {30.0f, 10.0f, 0.0f};
    m_Params[1] = {3.0f, 0.0f, 0.0f};
    Load();
  }
  // Movements of nothing at clock 0 fill the ring up to a slot.
  void FillRing(int count) {
    for (int i = 0; i < count; ++i) m_Stats.RecordMoney(0.0f);
  }
};

TEST_F(MoneyWindowTest, EarningsWithinTheWindowAwardBothWherever) {
  // After 0, 120 and 198 fillers, the three earnings land in slots 1–3, 121–123, and 199, 0, 1.
  // The profile's records are cleared each round so every case can award again.
  for (int filled : {0, 120, 198}) {
    m_Stats.ClearMoneyHistory();
    m_Profile.m_aAchievements[0] = {};
    m_Profile.m_aAchievements[1] = {};
    FillRing(filled);
    EarnAt(1.0f, 10.0f);
    EarnAt(5.0f, 10.0f);
    EXPECT_FALSE(Awarded(0)) << filled;
    EarnAt(9.0f, 10.0f);
    EXPECT_TRUE(Awarded(0)) << filled;
    EXPECT_TRUE(Awarded(1)) << filled;
    EXPECT_FLOAT_EQ(Progress(0).m_fBestValue, 30.0f) << filled;
    EXPECT_EQ(Progress(1).m_nBestCount, 3) << filled;
  }
  EXPECT_EQ(m_Stats.GetHistoryIndex(), 1u) << "the last case crossed from 199 to 0";
}

// Spending 5 at 6 s gives a best sum of 25, which misses 30, yet the count of earnings still
// reaches 3.
TEST_F(MoneyWindowTest, SpendingLowersTheSumAndIsNoEarning) {
  EarnAt(1.0f, 10.0f);
  EarnAt(5.0f, 10.0f);
  m_Stats.SetClock(6.0f);
  m_pPlayer->SpendMoney(5.0f);
  EarnAt(9.0f, 10.0f);
  EXPECT_FLOAT_EQ(Progress(0).m_fBestValue, 25.0f);
  EXPECT_FALSE(Awarded(0));
  EXPECT_EQ(Progress(1).m_nBestCount, 3);
  EXPECT_TRUE(Awarded(1));
}

// The earning at 12 s is 11 s after the first, so no window holds all three; best sum 20, best
// count 2.
TEST_F(MoneyWindowTest, AMovementPastTheWindowEndsIt) {
  EarnAt(1.0f, 10.0f);
  EarnAt(5.0f, 10.0f);
  EarnAt(12.0f, 10.0f);
  EXPECT_FLOAT_EQ(Progress(0).m_fBestValue, 20.0f);
  EXPECT_EQ(Progress(1).m_nBestCount, 2);
  EXPECT_FALSE(Awarded(0));
  EXPECT_FALSE(Awarded(1));
}

// Both goals are already awarded, so only bests matter. The first earning raises both, which
// writes once. An earning of 3 raises neither best (sum 10, count 1). An earning of 30 lifts the
// sum to 33 and writes again.
TEST_F(MoneyWindowTest, TheSaveIsWrittenOncePerCallWhenABestRose) {
  m_Profile.m_aAchievements[0].m_bAwarded = 1;
  m_Profile.m_aAchievements[1].m_bAwarded = 1;
  EarnAt(1.0f, 10.0f);
  EXPECT_EQ(m_Saves.m_nWrites, 1) << "both bests rose from many starts";
  EarnAt(50.0f, 3.0f);
  EXPECT_EQ(m_Saves.m_nWrites, 1) << "nothing rose";
  EarnAt(51.0f, 30.0f);
  EXPECT_EQ(m_Saves.m_nWrites, 2);
  EXPECT_TRUE(m_Announcer.m_Announced.empty());
}

TEST_F(StatsTest, AnAwardAnnouncesMarksPaysPlaysAndSaves) {
  m_Params[5].m_fReward = 25.0f;
  Load();
  const struct {
    int32_t reached;
    int32_t environment;
  } kCases[] = {{37, 2}, {75, 4}, {0, 0}};
  for (const auto& c : kCases) {
    // The profile is rebuilt each round so the award is not already marked.
    m_Profile = {};
    m_Profile.m_bInUse = 1;
    m_Profile.m_nReachedLevel = c.reached;
    m_Announcer.m_Announced.clear();
    m_AchievementSound.m_Log.clear();
    // The sound already reports playing, yet the award still logs a single unlooped Play.
    m_AchievementSound.m_bPlaying = true;
    m_Saves.m_nWrites = 0;
    m_Stats.AwardAchievement(5);
    EXPECT_EQ(m_Announcer.m_Announced, std::vector<int32_t>{5});
    // Reads the profile's raw bytes at an offset that steps 12 per achievement. This ties the
    // awarded mark to SProfile's stored layout, and a layout change moves this offset.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&m_Profile)[812 + 12 * 5 + 8], 1);
    EXPECT_FLOAT_EQ(m_Profile.m_afEnvironmentMoney[c.environment], 25.0f) << c.reached;
    EXPECT_EQ(m_AchievementSound.m_Log, std::vector<std::string>{"Play"}) << "unlooped, though it plays";
    EXPECT_EQ(m_Saves.m_nWrites, 1);
  }
}

// 150 across environments meets 100, pays 10 into environment 0 and announces. Adding 200 in
// environment 3 lifts the best to 360 without a second award, sound or payment.
TEST_F(StatsTest, AnAwardedAchievementIsNotAwardedAgainButItsBestRises) {
  m_Params[2] = {100.0f, 0.0f, 10.0f};
  Load();
  m_Profile.m_afEnvironmentMoney[0] = 150.0f;
  m_Stats.CheckTotalMoney();
  EXPECT_TRUE(Awarded(2));
  EXPECT_FLOAT_EQ(m_Profile.m_afEnvironmentMoney[0], 160.0f) << "the reward";
  m_Profile.m_afEnvironmentMoney[3] = 200.0f;
  m_Stats.CheckTotalMoney();
  EXPECT_FLOAT_EQ(Progress(2).m_fBestValue, 360.0f);
  EXPECT_EQ(m_Announcer.m_Announced, std::vector<int32_t>{2});
  EXPECT_EQ(m_AchievementSound.m_Log.size(), 1u);
  EXPECT_FLOAT_EQ(m_Profile.m_afEnvironmentMoney[0], 160.0f);
  m_Profile.m_afEnvironmentMoney[3] = 0.0f;
  m_Stats.CheckTotalMoney();
  EXPECT_FLOAT_EQ(Progress(2).m_fBestValue, 360.0f) << "a best never falls";
}

// Two perfect days leave goal 8 short. A lost customer resets the streak to 0 but keeps the best
// count of 2, and three more perfect days award it.
TEST_F(StatsTest, PerfectDaysInARow) {
  m_Params[8].m_fParam1 = 3.0f;
  Load();
  for (int day = 0; day < 2; ++day) m_Stats.CheckPerfectDay();
  EXPECT_FALSE(Awarded(8));
  m_Stats.GetLevelRecord()->m_nLost = 1;
  m_Stats.CheckPerfectDay();
  EXPECT_EQ(m_Stats.GetPerfectDayStreak(), 0) << "one lost customer";
  EXPECT_EQ(Progress(8).m_nBestCount, 2);
  m_Stats.GetLevelRecord()->m_nLost = 0;
  for (int day = 0; day < 3; ++day) m_Stats.CheckPerfectDay();
  EXPECT_TRUE(Awarded(8));
  EXPECT_EQ(Progress(8).m_nBestCount, 3);
  // A CStats that has checked nothing reports a streak of 0.
  EXPECT_EQ(CStats().GetPerfectDayStreak(), 0);
}

// Fixed day clocks injected with SetDayClock, so the daily count does not depend on the real
// calendar.
int32_t Day12() { return 12; }
int32_t Day13() { return 13; }

// Three wins on day 12 count 3 and store the day as the best value. A win on day 13 restarts the
// count at 1.
TEST_F(StatsTest, WinsOnOneCalendarDay) {
  m_Params[17].m_fParam1 = 3.0f;
  Load();
  CStats::SetDayClock(Day12);
  for (int win = 0; win < 3; ++win) m_Stats.CheckDailyWins();
  EXPECT_EQ(Progress(17).m_nBestCount, 3);
  EXPECT_FLOAT_EQ(Progress(17).m_fBestValue, 12.0f);
  EXPECT_TRUE(Awarded(17));
  CStats::SetDayClock(Day13);
  m_Stats.CheckDailyWins();
  EXPECT_EQ(Progress(17).m_nBestCount, 1);
  EXPECT_FLOAT_EQ(Progress(17).m_fBestValue, 13.0f);
  // Clears the injected clock so later tests run without the fixed day.
  CStats::SetDayClock(nullptr);
}

TEST_F(StatsTest, ExpertLevelsAndEnvironments) {
  m_Params[3].m_fParam1 = 10.0f;
  m_Params[4].m_fParam1 = 5.0f;
  m_Params[18].m_fParam1 = 2.0f;
  Load();
  // Levels 0–4 and 15–18 are at 1.5 and level 19 is just under. Nine levels count as expert, which
  // misses 10 and meets 5, and only one environment counts.
  for (int32_t level = 0; level < 5; ++level) {
    m_Profile.m_afLevelProgress[level] = 1.5f;
    m_Profile.m_afLevelProgress[15 + level] = level < 4 ? 1.5f : 1.49f;
  }
  m_Stats.CheckExpertLevels();
  m_Stats.CheckExpertEnvironments();
  EXPECT_EQ(Progress(3).m_nBestCount, 9);
  EXPECT_FALSE(Awarded(3));
  EXPECT_TRUE(Awarded(4));
  EXPECT_EQ(Progress(18).m_nBestCount, 1);
  EXPECT_FALSE(Awarded(18));
  // Raising level 19 to 1.5 makes ten expert levels and a second environment, so the announcements
  // come in the order 4, 3, 18.
  m_Profile.m_afLevelProgress[19] = 1.5f;
  m_Stats.CheckExpertLevels();
  m_Stats.CheckExpertEnvironments();
  EXPECT_TRUE(Awarded(3));
  EXPECT_TRUE(Awarded(18));
  EXPECT_EQ(m_Announcer.m_Announced, (std::vector<int32_t>{4, 3, 18}));
}

TEST_F(StatsTest, UpgradesBoughtThroughThePlayer) {
  m_Params[5].m_fParam1 = 2.0f;
  m_Params[6].m_fParam1 = 1.0f;
  Load();
  // Buying the same environment upgrade three times counts as one upgrade bought and brings it to
  // its top level.
  for (int i = 0; i < 3; ++i) m_pPlayer->BuyEnvironmentUpgrade(1, 0);
  EXPECT_EQ(Progress(5).m_nBestCount, 1);
  EXPECT_FALSE(Awarded(5));
  EXPECT_TRUE(Awarded(6)) << "one upgrade at its top level";
  // An ingredient upgrade is a second distinct upgrade, which meets the goal of 2.
  m_pPlayer->BuyIngredientUpgrade(3, 2, m_Data.GetFoodId("Fries"));
  EXPECT_EQ(Progress(5).m_nBestCount, 2);
  EXPECT_TRUE(Awarded(5));
}

// Only Cola counts as a served drink. A food that is not a drink and the id -1 leave the count at
// 1.
TEST_F(StatsTest, ServedFoodsAndDishesCount) {
  Load();
  const int32_t cola = m_Data.GetFoodId("Cola");
  m_Stats.CheckDrinkServed(cola);
  m_Stats.CheckDrinkServed(m_Data.GetFoodId("BreadHamburger"));
  m_Stats.CheckDrinkServed(-1);  // "Juice" is not in the data
  EXPECT_EQ(Progress(9).m_nBestCount, 1);

  const struct {
    const char* dish;
    // Each row lists the increase in each of achievements 10 to 15 after serving that dish once,
    // both as cooked and as a dish.
    std::vector<int32_t> counts;  // achievements 10 to 15
  } kDishes[] = {
      {"Hotdog", {1, 1, 0, 0, 0, 0}},     {"EggSausage", {1, 0, 1, 0, 0, 0}}, {"TriStack", {0, 0, 0, 1, 0, 0}},
      {"RoundStack", {0, 0, 0, 1, 0, 0}}, {"Burger", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : kDishes) {
    std::vector<int32_t> before;
    for (int32_t n = 10; n <= 15; ++n) before.push_back(Progress(n).m_nBestCount);
    const int32_t dish = m_Data.GetDishId(c.dish);
    m_Stats.CheckCookedServed(dish, false);
    m_Stats.CheckDishServed(dish);
    for (int32_t n = 10; n <= 15; ++n)
      EXPECT_EQ(Progress(n).m_nBestCount - before[n - 10], c.counts[n - 10]) << c.dish << n;
  }

  const int32_t cooked = Progress(10).m_nBestCount;
  // With the flag set, Fries served alone counts as cooked. Sausage alone and the id -1 count
  // nothing.
  m_Stats.CheckCookedServed(m_Data.GetFoodId("Fries"), true);
  EXPECT_EQ(Progress(10).m_nBestCount, cooked + 1) << "Fries by itself";
  m_Stats.CheckCookedServed(m_Data.GetFoodId("Sausage"), true);
  m_Stats.CheckCookedServed(-1, true);
  m_Stats.CheckDishServed(-1);
  EXPECT_EQ(Progress(10).m_nBestCount, cooked + 1);
}

// A day with one burned food does not meet goal 16, and a day with none does.
TEST_F(StatsTest, AWonDayWithoutBurnedFood) {
  m_Params[16].m_fParam1 = 1.0f;
  Load();
  m_Stats.GetLevelRecord()->m_nBurned = 1;
  m_Stats.CheckNoBurnedFood();
  EXPECT_FALSE(Awarded(16));
  m_Stats.GetLevelRecord()->m_nBurned = 0;
  m_Stats.CheckNoBurnedFood();
  EXPECT_TRUE(Awarded(16));
  EXPECT_EQ(Progress(16).m_nBestCount, 1);
}

// Tips of 9 become the best without meeting 10, and tips of exactly 10 award.
TEST_F(StatsTest, TheDaysTips) {
  m_Params[7].m_fParam1 = 10.0f;
  Load();
  m_Stats.GetLevelRecord()->m_fTips = 9.0f;
  m_Stats.CheckDayTips();
  EXPECT_FALSE(Awarded(7));
  EXPECT_FLOAT_EQ(Progress(7).m_fBestValue, 9.0f);
  m_Stats.GetLevelRecord()->m_fTips = 10.0f;
  m_Stats.CheckDayTips();
  EXPECT_TRUE(Awarded(7));
}

// The record follows the fixed level's environment, so switching to environment 0 shows another
// record with nothing served. ResetLevelRecord zeroes the record and clears the money history back
// to index 0.
TEST_F(StatsTest, TheLevelRecordIsTheCurrentLevels) {
  Load();
  m_Stats.GetLevelRecord()->m_nServed = 4;
  m_Level.m_nEnvironment = 0;
  EXPECT_EQ(m_Stats.GetLevelRecord()->m_nServed, 0) << "another level";
  m_Level.m_nEnvironment = 1;
  m_Stats.RecordMoney(3.0f);
  m_Stats.ResetLevelRecord();
  EXPECT_EQ(m_Stats.GetLevelRecord()->m_nServed, 0);
  EXPECT_EQ(m_Stats.GetHistoryIndex(), 0u);
  EXPECT_FLOAT_EQ(m_Stats.GetMovement(1).m_fAmount, 0.0f);

  // An environment or level out of range yields no record, and the checks, the reset and spending
  // still run on a null record.
  for (auto [environment, level] : {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, 15}, std::pair{0, -1}}) {
    m_Level.m_nEnvironment = environment;
    m_Level.m_nLevel = level;
    EXPECT_EQ(m_Stats.GetLevelRecord(), nullptr) << environment << " " << level;
    m_Stats.CheckDayTips();
    m_Stats.CheckPerfectDay();
    m_Stats.CheckNoBurnedFood();
    m_Stats.ResetLevelRecord();
    m_pPlayer->SpendMoney(3.0f);
  }
  CContext::Get()->m_pLevelData = nullptr;
  EXPECT_EQ(m_Stats.GetLevelRecord(), nullptr);
  EXPECT_EQ(m_Stats.GetPerfectDayStreak(), 0);
}

// All goals are set to 0 so any check would award, which shows that the missing profile alone
// blocks every check, award and save.
TEST_F(StatsTest, WithoutAPlayedProfileNothingIsCheckedOrAwarded) {
  for (SAchievementParams& params : m_Params) params.m_fParam1 = 0.0f;
  Load();
  m_pPlayer->SetProfile(nullptr);
  EarnAt(1.0f, 10.0f);
  m_Stats.CheckTotalMoney();
  m_Stats.CheckExpertLevels();
  m_Stats.CheckExpertEnvironments();
  m_Stats.CheckUpgradesBought();
  m_Stats.CheckUpgradesMaxed();
  m_Stats.CheckDayTips();
  m_Stats.CheckPerfectDay();
  m_Stats.CheckDrinkServed(m_Data.GetFoodId("Cola"));
  m_Stats.CheckNoBurnedFood();
  m_Stats.CheckDailyWins();
  m_Stats.AwardAchievement(3);
  EXPECT_TRUE(m_Announcer.m_Announced.empty());
  EXPECT_EQ(m_Saves.m_nWrites, 0);
  EXPECT_EQ(m_Stats.GetAchievementProgress(0), nullptr);
  EXPECT_EQ(m_Stats.GetPerfectDayStreak(), 0);

  // With the profile back, the ids 19 and -1 are each reported and awarded nothing.
  m_pPlayer->SetProfile(&m_Profile);
  SCaughtAssertions caught;
  m_Stats.AwardAchievement(19);
  m_Stats.AwardAchievement(-1);
  EXPECT_EQ(caught.messages, (std::vector<std::string>{"No achievement 19", "No achievement -1"}));
  EXPECT_EQ(m_Stats.GetAchievementProgress(19), nullptr);
  EXPECT_TRUE(m_Announcer.m_Announced.empty());
}

}  // namespace
