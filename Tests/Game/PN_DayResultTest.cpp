#include "Src/Game/PN_DayResult.h"

#include <gtest/gtest.h>

#include "Src/Game/PN_SaveData.h"

namespace {

struct SDayCase {
  float best;
  float progress;
  int32_t reached;
  int32_t level;
  float newBest;
  int32_t newReached;
};

const SDayCase kDays[] = {
    {0.5f, 1.2f, 3, 5, 1.2f, 6},     // first win: the next level opens
    {1.2f, 0.9f, 6, 5, 1.2f, 6},     // a worse day changes nothing
    {0.9f, 1.0f, 10, 2, 1.0f, 10},   // exactly the goal wins; reached never falls
    {1.0f, 1.5f, 6, 5, 1.5f, 6},     // a better won day raises only the best
    {0.2f, 0.7f, 3, 3, 0.7f, 3},     // a better lost day raises the best only
    {0.0f, 1.0f, 74, 74, 1.0f, 75},  // the last level won the first time
    {1.0f, 1.0f, 75, 74, 1.0f, 75},
};

TEST(DayResult, RaisesBestProgressAndOpensTheNextLevelOnAFirstWin) {
  for (const SDayCase& c : kDays) {
    Pannato::SProfile profile{};
    profile.m_afLevelProgress[c.level] = c.best;
    profile.m_nReachedLevel = c.reached;
    Pannato::RecordDayResult(profile, c.level, c.progress);
    EXPECT_FLOAT_EQ(profile.m_afLevelProgress[c.level], c.newBest) << c.best << " " << c.progress;
    EXPECT_EQ(profile.m_nReachedLevel, c.newReached) << c.best << " " << c.progress;
  }
}

}  // namespace
