/*
 * Keeps the player's money and upgrade levels in the played profile. Day money is earned and spent
 * as whole amounts, then banked into the current environment's money, which pays for upgrades.
 * Upgrade levels live in one row of ints per environment, holding per place a food id and
 * ingredient level, and an environment level. Each purchase charges the new level's cost and lets
 * the stats check upgrade achievements.
 */
#include "Src/Game/PN_Player.h"

#include <algorithm>
#include <cmath>

#include "Framework/App/ksEventManager.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Stats.h"

namespace Pannato {

namespace {

// The integer part as an unsigned 32-bit number, which a negative, non-finite or too large
// amount is not: those count as 0 or as the largest number.
float WholeAmount(float amount) {
  // The negated test sends NaN as well as 0 and below to 0. For example, 12.7 gives 12, and 5e9
  // gives the largest number.
  if (!(amount > 0.0f)) return 0.0f;
  if (amount >= 4294967296.0f) return float(UINT32_MAX);
  return float(uint32_t(amount));
}

bool IsEnvironment(int32_t environment) { return environment >= 0 && environment < kEnvironmentCount; }
bool IsPlace(int32_t place) { return place >= 0 && place < kUpgradePlaceCount; }

int32_t CurrentEnvironment() {
  const ICurrentLevel* level = CContext::Lent(&CContext::m_pLevelData);
  return level ? level->GetEnvironment() : -1;
}

void CheckUpgrades() {
  if (CStats* stats = CContext::Lent(&CContext::m_pStats)) {
    stats->CheckUpgradesBought();
    stats->CheckUpgradesMaxed();
  }
}

float FoodUpgradeCost(int32_t foodId, int32_t level) {
  const SUpgradeEntry* upgrade = FindFoodUpgrade(foodId, level);
  return upgrade ? upgrade->m_fUpgradeCost : 0.0f;
}

}  // namespace

const SUpgradeEntry* FindFoodUpgrade(int32_t foodId, int32_t level) {
  const SFoodDef* food = CContext::FoodDef(foodId);
  if (!food || level < 0 || size_t(level) >= food->m_aUpgrades.size()) return nullptr;
  return &food->m_aUpgrades[size_t(level)];
}

CPlayer::CPlayer() {
  // All mask bits set before registering with the context's event manager, kept so the same
  // manager is left in the destructor.
  m_nMask = UINT32_MAX;
  m_pEventManager = CContext::Lent(&CContext::m_pEventManager);
  if (m_pEventManager) m_pEventManager->AddHandler(this);
}

CPlayer::~CPlayer() {
  if (m_pEventManager) m_pEventManager->RemoveHandler(this);
}

// Events are not consumed, so the other handlers still receive them.
int CPlayer::HandleEvent(const Kestrom::SEvent&) { return kKeepDelivering; }

void CPlayer::AddMoney(float amount) {
  m_fDayMoney += WholeAmount(amount);
  if (CStats* stats = CContext::Lent(&CContext::m_pStats)) stats->RecordMoney(WholeAmount(amount));
}

void CPlayer::SpendMoney(float amount) {
  // Spending never takes the day's money below 0.
  m_fDayMoney = std::fmax(m_fDayMoney - WholeAmount(amount), 0.0f);
  CStats* stats = CContext::Lent(&CContext::m_pStats);
  if (!stats) return;
  if (SLevelRecord* record = stats->GetLevelRecord()) record->m_fSpent += WholeAmount(amount);
  stats->RecordMoney(-amount);
}

void CPlayer::BankDayMoney() {
  if (float* bank = EnvironmentMoney()) *bank += WholeAmount(m_fDayMoney);
  // The day's money is cleared even when there is no bank (no profile or no current environment),
  // so it is then lost.
  m_fDayMoney = 0.0f;
}

float CPlayer::GetEnvironmentMoney() const {
  const float* bank = EnvironmentMoney();
  return bank ? *bank : 0.0f;
}

void CPlayer::SpendEnvironmentMoney(float amount) {
  if (float* bank = EnvironmentMoney()) *bank -= amount;
}

void CPlayer::AddReward(int32_t achievement) {
  ASSERT(achievement >= 0 && achievement < kAchievementCount, "No achievement %d", achievement);
  const CStats* stats = CContext::Lent(&CContext::m_pStats);
  if (!m_pProfile || !stats || achievement < 0 || achievement >= kAchievementCount) return;
  // The reward goes to the environment of the furthest level reached, clamped to a valid
  // environment. For example, reached level 2 * kLevelsPerEnvironment + 1 gives environment 2.
  const int32_t environment = std::clamp(m_pProfile->m_nReachedLevel / kLevelsPerEnvironment, 0, kEnvironmentCount - 1);
  m_pProfile->m_afEnvironmentMoney[environment] += stats->GetParams(achievement).m_fReward;
}

void CPlayer::SetSoundVolume(float volume) {
  if (m_pProfile) m_pProfile->m_fSoundVolume = volume;
}

float CPlayer::GetLevelProgress(int32_t environment, int32_t level) const {
  if (!m_pProfile || !IsEnvironment(environment) || level < 0 || level >= kLevelsPerEnvironment) return 0.0f;
  return m_pProfile->m_afLevelProgress[environment * kLevelsPerEnvironment + level];
}

int32_t CPlayer::GetIngredientUpgradeLevel(int32_t environment, int32_t place) const {
  const int32_t* row = UpgradeRow(environment);
  return row && IsPlace(place) ? row[kUpgradeIngredientLevelWord + place] : -1;
}

int32_t CPlayer::GetEnvironmentUpgradeLevel(int32_t environment, int32_t upgrade) const {
  const int32_t* row = UpgradeRow(environment);
  return row && IsPlace(upgrade) ? row[kUpgradeEnvironmentLevelWord + upgrade] : -1;
}

int32_t CPlayer::GetFoodUpgradeLevel(int32_t environment, int32_t foodId) const {
  const int32_t* row = UpgradeRow(environment);
  if (!row) return -1;
  for (int32_t place = 0; place < kUpgradePlaceCount; ++place) {
    // Places hold a food id beside their ingredient level. The first place holding the food wins,
    // and a food in no place gives -1.
    if (row[kUpgradeFoodWord + place] == foodId) return row[kUpgradeIngredientLevelWord + place];
  }
  return -1;
}

void CPlayer::BuyIngredientUpgrade(int32_t environment, int32_t place, int32_t foodId) {
  ASSERT(IsEnvironment(environment) && IsPlace(place), "No ingredient upgrade %d of environment %d", place,
         environment);
  int32_t* row = UpgradeRow(environment);
  if (!row || !IsPlace(place)) return;
  row[kUpgradeFoodWord + place] = foodId;
  // The level is raised first, so the cost charged is that of the new level. For example, going
  // from 0 to 1 charges entry 1 of the food's upgrades, and a missing entry costs 0.
  const int32_t level = ++row[kUpgradeIngredientLevelWord + place];
  SpendEnvironmentMoney(FoodUpgradeCost(foodId, level));
  CheckUpgrades();
}

void CPlayer::BuyEnvironmentUpgrade(int32_t environment, int32_t upgrade) {
  ASSERT(IsEnvironment(environment) && IsPlace(upgrade), "No environment upgrade %d of environment %d", upgrade,
         environment);
  int32_t* row = UpgradeRow(environment);
  if (!row || !IsPlace(upgrade)) return;
  const int32_t level = ++row[kUpgradeEnvironmentLevelWord + upgrade];
  const ICurrentLevel* current = CContext::Lent(&CContext::m_pLevelData);
  // The cost comes from the current level data's props at the new level, and is 0 without level
  // data.
  SpendEnvironmentMoney(current ? current->GetEnvironmentUpgradeCost(upgrade, level) : 0.0f);
  CheckUpgrades();
}

int32_t* CPlayer::UpgradeRow(int32_t environment) const {
  return m_pProfile && IsEnvironment(environment) ? m_pProfile->m_aUpgrades[environment] : nullptr;
}

float* CPlayer::EnvironmentMoney() const {
  const int32_t environment = CurrentEnvironment();
  // The bank is that of the environment the level data holds, not one passed in; with no level
  // data it is -1, which gives null.
  return m_pProfile && IsEnvironment(environment) ? &m_pProfile->m_afEnvironmentMoney[environment] : nullptr;
}

}  // namespace Pannato
