// Whole days of the demo kitchens in the real program with nobody served: every customer waits
// at the counter until it leaves angry. In every frame each customer on the screen shows
// exactly one face, the one of its mood, and at the counter its mood follows the patience it
// has used.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Stats.h"
#include "Support/Game/CustomerFaces.h"
#include "Support/Game/KitchenPlayer.h"
#include "Tests/Game/GameKit.h"

using Pannato::CCustomer;
using Pannato::CGame;

namespace {

// The mood of the patience used at the counter: none at the switches themselves, where either
// face may still show.
int32_t MoodOfPatience(const CCustomer& customer) {
  const float used = customer.m_fPatience / customer.m_fEffectiveExitTime;
  if (used < 0.33f) return CCustomer::kMoodHappy;
  if (used > 0.33f && used < 0.66f) return CCustomer::kMoodIdle;
  if (used > 0.66f) return CCustomer::kMoodAngry;
  return 0;
}

struct SUnservedDay {
  bool ended = false;
  int faultyFrames = 0;
  std::set<std::string> facesSeen;
  Pannato::SLevelRecord record{};
};

void CheckFaces(const CGame& game, SUnservedDay& day) {
  bool faulty = false;
  for (const CCustomer* customer : game.GetLevelData()->GetCustomers()) {
    if (!IsCustomerShown(*customer)) continue;
    const std::vector<std::string> faces = DrawnFaces(*customer);
    const std::string expected = MoodFace(customer->m_nMood);
    EXPECT_EQ(faces, std::vector<std::string>{expected}) << "a customer in state " << customer->m_nState << " at "
                                                         << game.GetDayClock() << " s";
    const int32_t mood = customer->m_nState == CCustomer::kStateWaiting ? MoodOfPatience(*customer) : 0;
    if (mood) {
      EXPECT_EQ(customer->m_nMood, mood) << "patience " << customer->m_fPatience << " of " << customer->m_fEffectiveExitTime;
    }
    faulty = faulty || faces.size() != 1 || faces[0] != expected || (mood && mood != customer->m_nMood);
    day.facesSeen.insert(faces.begin(), faces.end());
  }
  day.faultyFrames += faulty;
}

// Plays the level's day, its opening cut short, with nobody served, to its end.
SUnservedDay PlayUnservedDay(int32_t level) {
  SGameFolders folders;
  CRecordingScreens screens;
  SUnservedDay day;
  CGameRun run(screens, [&day](CGameRun& game) {
    CGame& state = game.Game();
    switch (state.GetGameState()) {
      case CGame::GS_OPENING:
        state.SetState(CGame::GS_SERVING);
        break;
      case CGame::GS_SERVING:
        CheckFaces(state, day);
        break;
      case CGame::GS_DAY_WON:
      case CGame::GS_DAY_LOST:
        day.record = *state.GetStats()->GetLevelRecord();
        day.ended = true;
        return false;
      default: break;
    }
    // A fault is told once a frame at most and the day stops soon after.
    return day.faultyFrames < 3;
  });
  run.m_Config.m_nLevel = level;
  run.m_fClockPass = kPlayedPass;
  EXPECT_TRUE(run.Run());
  EXPECT_TRUE(day.ended);
  return day;
}

void ExpectEveryFaceInItsMood(int32_t level) {
  const SUnservedDay day = PlayUnservedDay(level);
  EXPECT_EQ(day.faultyFrames, 0);
  EXPECT_EQ(day.facesSeen, (std::set<std::string>{kCustomerFaces[0], kCustomerFaces[1], kCustomerFaces[2]}));
  EXPECT_EQ(day.record.m_nServed, 0);
  EXPECT_GT(day.record.m_nLost, 0);
}

}  // namespace

TEST(CustomerFaces, EveryCustomerOfKitchenThreesLastDayShowsTheFaceOfItsMood) {
  ExpectEveryFaceInItsMood(2 * Pannato::kLevelsPerEnvironment + 14);
}

TEST(CustomerFaces, EveryCustomerOfTheLastKitchensLastDayShowsTheFaceOfItsMood) {
  ExpectEveryFaceInItsMood(Pannato::kLevelCount - 1);
}
