#include "Src/Game/PN_GoalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Support/CaughtAssertions.h"

namespace {

struct SWinningCase {
  float goal;
  int32_t shown;
};

// Money comes in whole coins: the goal shows as the least whole sum that is not below it,
// however little the goal lies above the whole sum below.
const SWinningCase kWinning[] = {
    {5.26f, 6},
    {7.02f, 8},
    {5.0f, 5},
    {12.6f, 13},
    {0.4f, 1},
    {std::nextafter(20.0f, 21.0f), 21},
    {std::nextafter(20.0f, 0.0f), 20},
    {1e-30f, 1},
    {16777216.0f, 16777216},
    {1e20f, 2147483520},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(GoalText, ShowsTheLeastWholeSumThatWins) {
  for (const SWinningCase& c : kWinning) {
    const int32_t shown = Pannato::LeastWinningMoney(c.goal);
    EXPECT_EQ(shown, c.shown) << c.goal;
    if (!std::isfinite(c.goal) || c.goal > 2147483520.0f) continue;
    // A day is lost when its money is below the goal.
    EXPECT_FALSE(float(shown) < c.goal) << c.goal << ": the sum shown wins";
    EXPECT_TRUE(float(shown - 1) < c.goal) << c.goal << ": a coin less loses";
    char text[200];
    Pannato::FormatGoalText(SCharBuf(text), "Goal %d", "$%d", c.goal);
    EXPECT_EQ(std::string(text), "Goal $" + std::to_string(c.shown)) << c.goal;
  }
}

struct SGoalCase {
  const char* phrase;
  const char* text;
};

// The goal's money stands where the phrase's one integer conversion does; phrases with anything
// else show as they stand.
const SGoalCase kGoals[] = {
    {"Goal %d", "Goal $13"},
    {"100%% of %d", "100% of $13"},
    {"Goal: %-5i!", "Goal: $13!"},
    {"%05d", "$13"},
    {"%s", "%s"},
    {"%d %d", "%d %d"},
    {"%n", "%n"},
    {"no goal", "no goal"},
    {"%*d", "%*d"},
    {"%ld", "%ld"},
    {"%.2d", "%.2d"},
    {"trailing %", "trailing %"},
};

TEST(GoalText, FormatsOnlyPhrasesWithOneIntegerConversion) {
  SCaughtAssertions caught;
  for (const SGoalCase& c : kGoals) {
    char text[200] = "old";
    Pannato::FormatGoalText(SCharBuf(text), c.phrase, "$%d", 12.6f);
    EXPECT_STREQ(text, c.text) << c.phrase;
  }
  // The first bad phrase is reported, naming the phrase; later ones are not.
  ASSERT_EQ(caught.messages.size(), 1u);
  EXPECT_NE(caught.messages[0].find("GOAL_FOR_TODAY"), std::string::npos);
  EXPECT_NE(caught.messages[0].find("%s"), std::string::npos);
}

TEST(GoalText, LongTextsAreCutAtTheBuffer) {
  char text[200];
  const std::string phrase = std::string(300, 'x') + "%d";
  Pannato::FormatGoalText(SCharBuf(text), phrase.c_str(), "$%d", 1.0f);
  EXPECT_EQ(std::string(text), std::string(199, 'x'));
}

}  // namespace
