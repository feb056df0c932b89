#pragma once

#include <cstdint>

#include "Framework/App/ksEventHandler.h"
#include "Src/Game/PN_SaveData.h"

namespace Kestrom {
class CEventManager;
}  // namespace Kestrom

namespace Pannato {

struct SUpgradeEntry;

// The food's entry of that upgrade level in the catalogue; null without a catalogue, for an
// unknown food or a level it has no entry for.
const SUpgradeEntry* FindFoodUpgrade(int32_t foodId, int32_t level);

// The game's access to the played profile while the "Game" state runs: the money earned
// today, the money banked per environment and the upgrades bought per environment. The
// current environment is the one of the context's level data. It registers with the
// context's event manager while it lives. Main thread only.
//
// Amounts of money are whole: earning and spending take the integer part of an amount,
// and an amount below 0 or not finite counts as 0. Without a profile nothing of a profile
// changes and its getters answer 0 (money, progress) or -1 (levels). Setters and buyers
// expect environments 0..4 and places 0..6: others are reported and change nothing.
class CPlayer : public Kestrom::IEventHandler {
 public:
  CPlayer();
  ~CPlayer() override;
  CPlayer(const CPlayer&) = delete;
  CPlayer& operator=(const CPlayer&) = delete;

  static const int32_t kEventType = 3;

  int HandleEvent(const Kestrom::SEvent& event) override;
  bool AcceptsType(int32_t type) override { return type == kEventType; }

  void SetProfile(SProfile* profile) { m_pProfile = profile; }
  SProfile* GetProfile() const { return m_pProfile; }

  float GetDayMoney() const { return m_fDayMoney; }
  // The statistics record the whole amount earned.
  void AddMoney(float amount);
  // Today's money never goes below 0. The statistics record the amount as given, and the
  // level's money spent grows by its whole part.
  void SpendMoney(float amount);
  void ResetDayMoney() { m_fDayMoney = 0.0f; }
  // Today's whole money goes to the current environment's bank; today starts from 0.
  void BankDayMoney();

  // 0 without a current environment.
  float GetEnvironmentMoney() const;
  // The amount as it is, not truncated: the bank may go below 0.
  void SpendEnvironmentMoney(float amount);

  // The achievement's reward goes to the bank of the environment of the profile's reached
  // level.
  void AddReward(int32_t achievement);

  void SetSoundVolume(float volume);

  // 0 for a level outside the environment's 15 or an environment outside 0..4.
  float GetLevelProgress(int32_t environment, int32_t level) const;
  // -1 for a place or an upgrade outside 0..6, or an environment outside 0..4.
  int32_t GetIngredientUpgradeLevel(int32_t environment, int32_t place) const;
  int32_t GetEnvironmentUpgradeLevel(int32_t environment, int32_t upgrade) const;
  // The level of the first place the food stands in; -1 when it stands in none.
  int32_t GetFoodUpgradeLevel(int32_t environment, int32_t foodId) const;

  // Both buyers run the statistics' upgrade checks after a purchase.
  // The food stands in the place one level higher; the current environment's bank pays
  // that level's upgrade cost of the food (0 when the food has no such level).
  void BuyIngredientUpgrade(int32_t environment, int32_t place, int32_t foodId);
  // One level higher; the bank pays what the level data asks for that level.
  void BuyEnvironmentUpgrade(int32_t environment, int32_t upgrade);

 private:
  // The profile's upgrade row of the environment; null without a profile or for an
  // environment outside 0..4.
  int32_t* UpgradeRow(int32_t environment) const;
  // The current environment's bank; null without a profile or a current environment.
  float* EnvironmentMoney() const;

  Kestrom::CEventManager* m_pEventManager;
  SProfile* m_pProfile = nullptr;
  float m_fDayMoney = 0.0f;
};

}  // namespace Pannato
