/*
 * Keeps the played profile's achievement records current. Each check measures one quantity from
 * the profile, the current level's record or the money history. It then raises the stored best and
 * awards the achievement once the threshold from the achievements file is met. Awarding announces
 * the achievement, rewards the player, plays a sound and writes the save. The money history is a
 * ring of recent movements stamped with this object's clock and scanned after each movement.
 * Profile, level, game data and announcer are reached through the context's lent pointers; a
 * missing profile or level turns a check into nothing.
 */
#include "Src/Game/PN_Stats.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineClock.h"
#include "Src/Game/PN_AchievementAnnouncer.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameFunctions.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_PlayedProfile.h"

namespace Pannato {

namespace {

// These numbers index both the profile's achievement records and m_aParams; 11 to 16 are used
// directly by kDishFoods and CheckNoBurnedFood.
enum EAchievement : int32_t {
  kWindowMoney = 0,
  kWindowEarnings = 1,
  kTotalMoney = 2,
  kExpertLevels = 3,
  kExpertEnvironment = 4,
  kUpgradesBought = 5,
  kUpgradesMaxed = 6,
  kDayTips = 7,
  kPerfectDays = 8,
  kDrinks = 9,
  kCookedFood = 10,
  kDailyWins = 17,
  kExpertEnvironments = 18,
};

// A level's progress at or above 1.5 counts as expert.
const float kExpertProgress = 1.5f;
const int32_t kMaxedUpgradeLevel = 3;
// Only amounts above this count as earnings, so zero and spending never do.
const float kEarning = 0.0001f;

// Matched by name against the game data's food ids.
const char* const kDrinkNames[] = {"Cola",     "Juice",   "IceTea",    "CoffeeBlack", "CoffeeWhite",
                                   "Cocktail", "RedWine", "WhiteWine", "Water"};
// Foods served on their own that count as cooked.
const char* const kCookedByItself[] = {"Fries", "CanteenSoup", "RestaurantSoup"};

// The first of these foods in a dish's recipe decides the one count the dish adds to.
const struct {
  const char* m_szFood;
  int32_t m_nAchievement;
} kDishFoods[] = {
    {"Sausage", 11}, {"Egg", 12}, {"PancakeTri", 13}, {"PancakeRound", 13}, {"VipSturgeon", 14}, {"VipOctopus", 15},
};

int32_t UtcDay() { return GetUtcDayOfMonth(); }

// SetDayClock can replace this; the default reads the UTC day of the month.
CStats::DayClock s_pfnDayClock = UtcDay;

// A name the game data lacks has no id, and so matches no food.
bool IsFood(int32_t foodId, const char* name) {
  // Without lent game data no food matches.
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  return data && foodId >= 0 && data->GetFoodId(name) == foodId;
}

template <size_t N>
bool IsAnyFood(int32_t foodId, const char* const (&names)[N]) {
  return std::any_of(names, names + N, [foodId](const char* name) { return IsFood(foodId, name); });
}

// A count read from a save may stand anywhere; it stops at the largest.
int32_t CountUp(int32_t& count) {
  // At INT32_MAX the count stays there instead of overflowing.
  if (count < INT32_MAX) ++count;
  return count;
}

bool IsAchievement(int32_t achievement) { return achievement >= 0 && achievement < kAchievementCount; }

int32_t CountUpgradeLevelsFrom(const int32_t (&row)[kUpgradeRowWords], int32_t level) {
  // Counts the row's words from kUpgradeIngredientLevelWord to its end that reach the level. E.g.
  // levels 1, 3 and 0 give 2 for level 1 and 1 for level 3.
  return int32_t(std::count_if(row + kUpgradeIngredientLevelWord, row + kUpgradeRowWords,
                               [level](int32_t value) { return value >= level; }));
}

int32_t CountExpertLevels(const SProfile& profile, int32_t environment) {
  // Progress is stored environment by environment: environment e starts at e *
  // kLevelsPerEnvironment.
  const float* first = profile.m_afLevelProgress + environment * kLevelsPerEnvironment;
  return int32_t(
      std::count_if(first, first + kLevelsPerEnvironment, [](float progress) { return progress >= kExpertProgress; }));
}

}  // namespace

CStats::CStats() : m_nPerfectDayStreak(0), m_aParams(), m_fClock(0.0f), m_aLevels(), m_aHistory(), m_nHistoryIndex(0) {}

// Null restores the UTC day.
void CStats::SetDayClock(DayClock clock) { s_pfnDayClock = clock ? clock : UtcDay; }

void CStats::LoadAchievements(const char* fileName) {
  TiXmlDocument document;
  const TiXmlElement* root = Kestrom::LoadXmlDocument(document, fileName);
  int32_t count = 0;
  for (const TiXmlElement* element = root->FirstChildElement("Achievement"); element;
       element = element->NextSiblingElement("Achievement")) {
    // Elements past kAchievementCount are reported and ignored. With fewer elements, the later
    // params keep the zeros from the constructor.
    if (count == kAchievementCount) {
      ASSERT(false, "%s: only %d achievements are read", fileName, kAchievementCount);
      break;
    }
    // A missing attribute reads as 0.
    m_aParams[count++] = {Kestrom::FloatAttribute(element, "Param1", 0.0f),
                          Kestrom::FloatAttribute(element, "Param2", 0.0f),
                          Kestrom::FloatAttribute(element, "Reward", 0.0f)};
  }
}

const SAchievementParams& CStats::GetParams(int32_t achievement) const { return m_aParams[achievement]; }

SLevelRecord* CStats::GetLevelRecord() {
  const int32_t level = CurrentLevelIndex();
  // Null while no level is lent or its indices are out of range.
  return level < 0 ? nullptr : &m_aLevels[level];
}

SLevelRecord* CStats::LentLevelRecord() {
  CStats* stats = CContext::Lent(&CContext::m_pStats);
  return stats ? stats->GetLevelRecord() : nullptr;
}

void CStats::ResetLevelRecord() {
  // The level's record and the money history are reset together.
  if (SLevelRecord* record = GetLevelRecord()) *record = {};
  ClearMoneyHistory();
}

void CStats::ClearMoneyHistory() {
  std::fill(std::begin(m_aHistory), std::end(m_aHistory), SMoneyMovement{});
  m_nHistoryIndex = 0;
}

void CStats::RecordMoney(float amount) {
  // The index moves before the write, so after a clear the first movement lands in slot 1.
  m_nHistoryIndex = (m_nHistoryIndex + 1) % kHistorySize;
  m_aHistory[m_nHistoryIndex] = {m_fClock, amount};
  CheckMoneyWindow();
}

// From each movement the window runs forward in ring order while no movement is older than
// the one before it (the ring's oldest part follows) and none lies more than the window's
// seconds after the first. The best values are written once, after every window.
void CStats::CheckMoneyWindow() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  SAchievementRecord& money = profile->m_aAchievements[kWindowMoney];
  SAchievementRecord& earnings = profile->m_aAchievements[kWindowEarnings];
  bool rose = false;
  for (uint32_t start = 0; start < kHistorySize; ++start) {
    // Param2 is the window's length in seconds; Param1 of each achievement is its threshold.
    const SWindow window = WalkWindow(start, m_aParams[kWindowMoney].m_fParam2);
    // rose gathers every window, so the save is written at most once here however many bests rose.
    rose |= RaiseBest(money.m_fBestValue, window.m_fSum);
    rose |= RaiseBest(earnings.m_nBestCount, window.m_nEarnings);
    AwardIf(*profile, kWindowMoney, window.m_fSum >= m_aParams[kWindowMoney].m_fParam1);
    AwardIf(*profile, kWindowEarnings, float(window.m_nEarnings) >= m_aParams[kWindowEarnings].m_fParam1);
  }
  if (rose) WriteSave();
}

// The largest running sum (spending lowers it) and the earnings counted.
CStats::SWindow CStats::WalkWindow(uint32_t start, float seconds) const {
  // Starting at -FLT_MAX makes any window's first movement set the sum. E.g. with 5 s from t=10:
  // +5 at 10, -2 at 12 and +4 at 13 sum 5, 3, 7, so the best is 7 with 2 earnings.
  SWindow window = {-FLT_MAX, 0};
  const float startTime = m_aHistory[start].m_fTime;
  float sum = 0.0f;
  float previousTime = startTime;
  for (uint32_t step = 0; step < kHistorySize; ++step) {
    const SMoneyMovement& movement = m_aHistory[(start + step) % kHistorySize];
    // A time below the previous one marks where the ring wraps to older entries.
    if (movement.m_fTime < previousTime || movement.m_fTime - startTime > seconds) break;
    previousTime = movement.m_fTime;
    sum += movement.m_fAmount;
    window.m_fSum = std::max(window.m_fSum, sum);
    if (movement.m_fAmount > kEarning) ++window.m_nEarnings;
  }
  return window;
}

void CStats::CheckTotalMoney() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  float total = 0.0f;
  // Money is added over every environment.
  for (float money : profile->m_afEnvironmentMoney) total += money;
  RaiseBest(profile->m_aAchievements[kTotalMoney].m_fBestValue, total);
  AwardIf(*profile, kTotalMoney, total >= m_aParams[kTotalMoney].m_fParam1);
}

void CStats::CheckExpertLevels() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  int32_t count = 0;
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    count += CountExpertLevels(*profile, environment);
  }
  RaiseBest(profile->m_aAchievements[kExpertLevels].m_nBestCount, count);
  AwardIf(*profile, kExpertLevels, count >= Threshold(kExpertLevels));
}

void CStats::CheckExpertEnvironments() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  // most is the expert count of the best single environment; qualifying counts environments that
  // reach the same Param1 threshold.
  int32_t most = 0;
  int32_t qualifying = 0;
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    const int32_t count = CountExpertLevels(*profile, environment);
    most = std::max(most, count);
    if (count >= Threshold(kExpertEnvironment)) ++qualifying;
  }
  RaiseBest(profile->m_aAchievements[kExpertEnvironment].m_nBestCount, most);
  AwardIf(*profile, kExpertEnvironment, most >= Threshold(kExpertEnvironment));
  RaiseBest(profile->m_aAchievements[kExpertEnvironments].m_nBestCount, qualifying);
  AwardIf(*profile, kExpertEnvironments, qualifying >= Threshold(kExpertEnvironments));
}

void CStats::CheckUpgradesBought() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  int32_t count = 0;
  // Every upgrade word at level 1 or more counts, over all rows.
  for (const auto& row : profile->m_aUpgrades) count += CountUpgradeLevelsFrom(row, 1);
  RaiseBest(profile->m_aAchievements[kUpgradesBought].m_nBestCount, count);
  AwardIf(*profile, kUpgradesBought, count >= Threshold(kUpgradesBought));
}

void CStats::CheckUpgradesMaxed() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  int32_t most = 0;
  // Only the row with the most maxed upgrades counts.
  for (const auto& row : profile->m_aUpgrades) most = std::max(most, CountUpgradeLevelsFrom(row, kMaxedUpgradeLevel));
  RaiseBest(profile->m_aAchievements[kUpgradesMaxed].m_nBestCount, most);
  AwardIf(*profile, kUpgradesMaxed, most >= Threshold(kUpgradesMaxed));
}

void CStats::CheckDayTips() {
  SProfile* profile = PlayedProfile();
  const SLevelRecord* record = GetLevelRecord();
  if (!profile || !record) return;
  RaiseBest(profile->m_aAchievements[kDayTips].m_fBestValue, record->m_fTips);
  AwardIf(*profile, kDayTips, record->m_fTips >= m_aParams[kDayTips].m_fParam1);
}

void CStats::CheckPerfectDay() {
  SProfile* profile = PlayedProfile();
  const SLevelRecord* record = GetLevelRecord();
  if (!profile || !record) return;
  // The streak lives in this object, not in the profile; one lost order resets it to 0.
  if (record->m_nLost == 0) {
    CountUp(m_nPerfectDayStreak);
  } else {
    m_nPerfectDayStreak = 0;
  }
  RaiseBest(profile->m_aAchievements[kPerfectDays].m_nBestCount, m_nPerfectDayStreak);
  AwardIf(*profile, kPerfectDays, m_nPerfectDayStreak >= Threshold(kPerfectDays));
}

void CStats::CheckDrinkServed(int32_t foodId) {
  if (IsAnyFood(foodId, kDrinkNames)) CountServed(kDrinks);
}

void CStats::CheckCookedServed(int32_t id, bool single) {
  bool cooked = false;
  if (single) {
    // Single items count by name; a dish counts when any food of its recipe has a transformation
    // stage above 0.
    cooked = IsAnyFood(id, kCookedByItself);
  } else if (const SDishDef* dish = CContext::DishDef(id)) {
    cooked = std::any_of(dish->m_aRecipe.begin(), dish->m_aRecipe.end(), [](const SRecipeEntry& entry) {
      const SFoodDef* food = CContext::FoodDef(entry.m_nFoodId);
      return food && food->m_nTransformationStage > 0;
    });
  }
  if (cooked) CountServed(kCookedFood);
}

void CStats::CheckDishServed(int32_t dishId) {
  const SDishDef* dish = CContext::DishDef(dishId);
  if (!dish) return;
  for (const SRecipeEntry& entry : dish->m_aRecipe) {
    // Recipe order decides: the first entry matching any listed food adds one and the search ends.
    // A recipe listing Egg before Sausage adds only to 12.
    for (const auto& dishFood : kDishFoods) {
      if (!IsFood(entry.m_nFoodId, dishFood.m_szFood)) continue;
      CountServed(dishFood.m_nAchievement);
      return;
    }
  }
}

void CStats::CheckNoBurnedFood() {
  SProfile* profile = PlayedProfile();
  const SLevelRecord* record = GetLevelRecord();
  // Any burned food this level means no progress at all.
  if (!profile || !record || record->m_nBurned != 0) return;
  const int32_t kNoBurnedFood = 16;
  RaiseBest(profile->m_aAchievements[kNoBurnedFood].m_nBestCount, 1);
  AwardIf(*profile, kNoBurnedFood, true);
}

// The day of the month alone is compared: a win a month later on the same day continues
// the count.
void CStats::CheckDailyWins() {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  SAchievementRecord& wins = profile->m_aAchievements[kDailyWins];
  // m_fBestValue holds the day of the last win and m_nBestCount the wins on that day. With day 5
  // stored, a win on day 5 makes 2, and a win on day 6 stores 6 with 1.
  const int32_t today = s_pfnDayClock();
  if (WholePart(wins.m_fBestValue) == today) {
    CountUp(wins.m_nBestCount);
  } else {
    wins.m_fBestValue = float(today);
    wins.m_nBestCount = 1;
  }
  AwardIf(*profile, kDailyWins, wins.m_nBestCount >= Threshold(kDailyWins));
}

void CStats::AwardAchievement(int32_t achievement) {
  ASSERT(IsAchievement(achievement), "No achievement %d", achievement);
  SProfile* profile = PlayedProfile();
  if (!profile || !IsAchievement(achievement)) return;
  // The announcement is skipped when no announcer is lent.
  if (IAchievementAnnouncer* bubble = CContext::Lent(&CContext::m_pAchievementBubble))
    bubble->AnnounceAchievement(achievement);
  // The flag is set before the reward and the save.
  profile->m_aAchievements[achievement].m_bAwarded = 1;
  if (CPlayer* player = CContext::Lent(&CContext::m_pPlayer)) player->AddReward(achievement);
  PlayGameSound(kAchievementSound);
  WriteSave();
}

SAchievementRecord* CStats::GetAchievementProgress(int32_t achievement) {
  SProfile* profile = PlayedProfile();
  return profile && IsAchievement(achievement) ? &profile->m_aAchievements[achievement] : nullptr;
}

int32_t CStats::CurrentLevelIndex() {
  const ICurrentLevel* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return -1;
  const int32_t environment = level->GetEnvironment();
  const int32_t inEnvironment = level->GetLevel();
  if (environment < 0 || environment >= kEnvironmentCount || inEnvironment < 0 ||
      inEnvironment >= kLevelsPerEnvironment) {
    return -1;
  }
  return environment * kLevelsPerEnvironment + inEnvironment;
}

bool CStats::RaiseBest(float& best, float value) {
  // Written as !(value > best) so that a NaN value never raises the best.
  if (!(value > best)) return false;
  best = value;
  return true;
}

bool CStats::RaiseBest(int32_t& best, int32_t value) {
  if (value <= best) return false;
  best = value;
  return true;
}

void CStats::AwardIf(SProfile& profile, int32_t achievement, bool condition) {
  // An awarded achievement is never awarded again.
  if (!profile.m_aAchievements[achievement].m_bAwarded && condition) AwardAchievement(achievement);
}

void CStats::CountServed(int32_t achievement) {
  SProfile* profile = PlayedProfile();
  if (!profile) return;
  // The served count is kept in the record's m_nBestCount.
  const int32_t count = CountUp(profile->m_aAchievements[achievement].m_nBestCount);
  AwardIf(*profile, achievement, count >= Threshold(achievement));
}

// Count checks compare with the whole part of Param1.
int32_t CStats::Threshold(int32_t achievement) const { return WholePart(m_aParams[achievement].m_fParam1); }

}  // namespace Pannato
