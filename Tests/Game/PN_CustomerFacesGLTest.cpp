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

struct SFaceWatch {
  int faultyFrames = 0;
  std::set<std::string> facesSeen;
};

void CheckFaces(const CGame& game, SFaceWatch& watch) {
  bool faulty = false;
  for (const CCustomer* customer : game.GetLevelData()->GetCustomers()) {
    if (!IsCustomerShown(*customer)) continue;
    const std::vector<std::string> faces = DrawnFaces(*customer);
    const std::string expected = MoodFace(customer->m_nMood);
    EXPECT_EQ(faces, std::vector<std::string>{expected})
        << "a customer in state " << customer->m_nState << " at " << game.GetDayClock() << " s";
    const int32_t mood = customer->m_nState == CCustomer::kStateWaiting ? MoodOfPatience(*customer) : 0;
    if (mood) {
      EXPECT_EQ(customer->m_nMood, mood) << "patience " << customer->m_fPatience << " of "
                                         << customer->m_fEffectiveExitTime;
    }
    faulty = faulty || faces.size() != 1 || faces[0] != expected || (mood && mood != customer->m_nMood);
    watch.facesSeen.insert(faces.begin(), faces.end());
  }
  watch.faultyFrames += faulty;
}

// Plays the level's day, its opening cut short, with nobody served, to its end; a fault is
// told once a frame at most and the day stops soon after.
void ExpectEveryFaceInItsMood(int32_t level) {
  SFaceWatch watch;
  const SServedDay day = PlayDayFromServing(
      level, kPlayedPass, [&watch](CGame& game) { CheckFaces(game, watch); },
      [&watch](CGame&) { return watch.faultyFrames < 3; });
  EXPECT_TRUE(day.m_bEnded);
  EXPECT_EQ(watch.faultyFrames, 0);
  EXPECT_EQ(watch.facesSeen, (std::set<std::string>{kCustomerFaces[0], kCustomerFaces[1], kCustomerFaces[2]}));
  EXPECT_EQ(day.m_Record.m_nServed, 0);
  EXPECT_GT(day.m_Record.m_nLost, 0);
}

}  // namespace

TEST(CustomerFaces, EveryCustomerOfKitchenThreesLastDayShowsTheFaceOfItsMood) {
  ExpectEveryFaceInItsMood(2 * Pannato::kLevelsPerEnvironment + 14);
}

TEST(CustomerFaces, EveryCustomerOfTheLastKitchensLastDayShowsTheFaceOfItsMood) {
  ExpectEveryFaceInItsMood(Pannato::kLevelCount - 1);
}
