#include "Src/Game/PN_GoalText.h"

#include <gtest/gtest.h>

#include "Support/CaughtAssertions.h"

namespace {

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
