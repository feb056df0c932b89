#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_SaveData.h"

namespace Pannato {

struct SAchievementParams {
  float m_fParam1;  // the threshold
  float m_fParam2;  // achievement 0's: the money window in seconds
  float m_fReward;
};

// What happened in one level on the day last played there.
struct SLevelRecord {
  int32_t m_nServed;
  int32_t m_nLost;
  float m_fEarnings;
  float m_fTips;
  float m_fSpent;
  int32_t m_nBurned;
};

// One money movement: the day clock when it happened, earned (above 0) or spent (below 0).
struct SMoneyMovement {
  float m_fTime;
  float m_fAmount;
};

// The figures of the day being played and the 19 achievements. The level records and the
// money history live while the "Game" state does; the achievements' progress is the played
// profile's and is saved. The checks run when the game calls them; each raises the
// profile's best value or count (they never fall, except the day streak of achievement 17)
// and awards an achievement not yet awarded whose condition holds for the current figure.
//
// Everything else comes through the context: the player and its profile (without one the
// checks and awards do nothing), the current level (without one the level-record operations
// do nothing), the game data (a name it lacks matches nothing), the save writer, the sound
// player and the announcer. Main thread only.
class CStats : public CMemWatch {
 public:
  static constexpr const char* kFileName = "App/Configs/Achievements.xml";
  static constexpr int32_t kHistorySize = 200;
  // The sound of an award.
  static constexpr int32_t kAchievementSound = 45;

  // Today's day of the month, 1..31, in UTC.
  using DayClock = int32_t (*)();

  CStats();

  // At most 19 "Achievement" elements in order; more are reported and left out. A missing
  // attribute is 0. A missing or malformed file is fatal and names it.
  void LoadAchievements(const char* fileName = kFileName);
  const SAchievementParams& GetParams(int32_t achievement) const;

  // Null without a current level.
  SLevelRecord* GetLevelRecord();
  // The current level's record of the context's statistics; null without them or without a
  // current level.
  static SLevelRecord* LentLevelRecord();
  // Clears the current level's record and the money history.
  void ResetLevelRecord();
  void ClearMoneyHistory();

  void SetClock(float clock) { m_fClock = clock; }
  float GetClock() const { return m_fClock; }
  // Writes (clock, amount) over the oldest movement, then checks the money window.
  void RecordMoney(float amount);
  const SMoneyMovement& GetMovement(int32_t slot) const { return m_aHistory[slot]; }
  uint32_t GetHistoryIndex() const { return m_nHistoryIndex; }

  // 0 and 1: the money and the number of earnings within a window of time.
  void CheckMoneyWindow();
  void CheckTotalMoney();                           // 2
  void CheckExpertLevels();                         // 3
  void CheckExpertEnvironments();                   // 4 and 18
  void CheckUpgradesBought();                       // 5
  void CheckUpgradesMaxed();                        // 6
  void CheckDayTips();                              // 7
  void CheckPerfectDay();                           // 8, for a won day
  void CheckDrinkServed(int32_t foodId);            // 9
  void CheckCookedServed(int32_t id, bool single);  // 10: a food by itself, or a dish
  void CheckDishServed(int32_t dishId);             // 11 to 15
  void CheckNoBurnedFood();                         // 16, for a won day
  void CheckDailyWins();                            // 17, for a won day

  // Announces it, marks it awarded, pays the reward, plays the sound and writes the save.
  void AwardAchievement(int32_t achievement);
  // The played profile's record; null without one or for a number outside 0..18.
  SAchievementRecord* GetAchievementProgress(int32_t achievement);

  int32_t GetPerfectDayStreak() const { return m_nPerfectDayStreak; }
  // The clock of achievement 17; tests set their own.
  static void SetDayClock(DayClock clock);

 private:
  struct SWindow {
    float m_fSum;
    int32_t m_nEarnings;
  };

  static int32_t CurrentLevelIndex();
  SWindow WalkWindow(uint32_t start, float seconds) const;
  // Raises a best value or count; true when it rose.
  static bool RaiseBest(float& best, float value);
  static bool RaiseBest(int32_t& best, int32_t value);
  // Awards when not awarded yet and the condition holds.
  void AwardIf(SProfile& profile, int32_t achievement, bool condition);
  // Adds one to an achievement's count and awards at its threshold.
  void CountServed(int32_t achievement);
  int32_t Threshold(int32_t achievement) const;

  int32_t m_nPerfectDayStreak;
  SAchievementParams m_aParams[kAchievementCount];
  float m_fClock;
  SLevelRecord m_aLevels[kLevelCount];
  SMoneyMovement m_aHistory[kHistorySize];
  uint32_t m_nHistoryIndex;
};

}  // namespace Pannato
