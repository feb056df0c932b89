// The timed bubbles: the sliding announcement and the achievement's title and reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_AchievementBubble.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Tests/Gui/BubbleFixture.h"

using namespace Pannato;

namespace {

const char kAchievements[] = "Test/Achievements.xml";

// Runs updates of the given steps and answers the bubble's height after each.
template <typename Announcement>
std::vector<float> Heights(Announcement& announcement, const CTextBubble& bubble, std::initializer_list<float> steps) {
  std::vector<float> heights;
  for (float step : steps) {
    announcement.Update(step);
    heights.push_back(bubble.m_Position.y);
  }
  return heights;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
}

}  // namespace

TEST(AnimatedTextBubble, SlidesInStaysAndSlidesOutWithinTwoSeconds) {
  CBubbleFixture fixture;
  CAnimatedTextBubble announcement;
  announcement.Init(fixture.m_Scene);
  CTextBubble& bubble = *announcement.GetBubble();
  EXPECT_STREQ(bubble.m_szName.GetText(), "achievement bubble");
  EXPECT_EQ(bubble.m_fTextSize, 25.0f);
  EXPECT_EQ(bubble.m_fWrapWidth, 400.0f);
  announcement.SetText("Goal: $100");
  EXPECT_STREQ(bubble.GetText(), "Goal: $100");
  announcement.SetActive(true);
  EXPECT_TRUE(bubble.m_bActive);
  ExpectNear(Heights(announcement, bubble, {0, 0.125f, 0.875f, 0.875f}), {1.2f, 0.825f, 0.45f, 0.825f});
  EXPECT_NEAR(announcement.GetProgress(), 0.9375f, 1e-6f);
  announcement.Update(0.25f);
  EXPECT_FALSE(announcement.IsActive());
  EXPECT_FALSE(bubble.m_bActive);
  EXPECT_EQ(announcement.GetProgress(), 0.0f);
  announcement.SetProgress(0.5f);
  EXPECT_EQ(announcement.GetProgress(), 0.5f);
}

// A frame may be drawn between the start and the first update: a started announcement's bubble
// already stands above the screen, where its slide begins, wherever it stood before; started
// again part-way, it begins anew.
TEST(AnimatedTextBubble, StartsAboveTheScreenBeforeItsFirstUpdate) {
  CBubbleFixture fixture;
  CAnimatedTextBubble announcement;
  announcement.Init(fixture.m_Scene);
  CTextBubble& bubble = *announcement.GetBubble();
  bubble.m_Position = {0.0f, -0.7f, 0.0f, 0.0f};
  announcement.SetActive(true);
  EXPECT_FLOAT_EQ(bubble.m_Position.y, 1.2f);
  announcement.Update(1.0f);
  EXPECT_FLOAT_EQ(bubble.m_Position.y, 0.45f);
  announcement.SetActive(true);
  EXPECT_EQ(announcement.GetProgress(), 0.0f);
  EXPECT_FLOAT_EQ(bubble.m_Position.y, 1.2f);
}

class AchievementBubble : public ::testing::Test {
 protected:
  AchievementBubble() {
    m_Bubble.Init(m_Fixture.m_Scene);
    std::string file = "<Achievements>";
    for (int i = 0; i < kAchievementCount; ++i)
      file += std::string("<Achievement Param1='1' Reward='") + (i == 5 ? "50.7" : "20") + "'/>";
    m_Fixture.m_Layouts.m_Folder.Add(kAchievements, file + "</Achievements>");
    m_Stats.LoadAchievements(kAchievements);
  }

  CBubbleFixture m_Fixture;
  CStats m_Stats;
  CAchievementBubble m_Bubble;
};

TEST_F(AchievementBubble, ShowsTheStarredTitleAndTheColouredReward) {
  CContext::Get()->m_pStats = &m_Stats;
  m_Bubble.Show(5);
  const std::string title = std::string("\x04\x01") + m_Fixture.m_Dictionary.GetPhrase("ACHIEVEMENTS06");
  EXPECT_EQ(std::string(m_Bubble.GetTitleText()), title);
  EXPECT_EQ(std::string(m_Bubble.GetTitleText() + 2), "Upgrader");
  EXPECT_STREQ(m_Bubble.GetRewardText(), "\x02\x01\x30\x01Reward: $50\x03");
  EXPECT_EQ(std::string(m_Bubble.GetTitleBubble()->GetText()), title);
  EXPECT_STREQ(m_Bubble.GetRewardBubble()->GetText(), m_Bubble.GetRewardText());
  CContext::Get()->m_pStats = nullptr;
  m_Bubble.Show(5);
  EXPECT_STREQ(m_Bubble.GetRewardText(), "\x02\x01\x30\x01Reward: $0\x03");
}

TEST_F(AchievementBubble, TheTitleThenTheRewardSlideForTwoSecondsEach) {
  m_Bubble.Show(0);
  CTextBubble& title = *m_Bubble.GetTitleBubble();
  CTextBubble& reward = *m_Bubble.GetRewardBubble();
  m_Bubble.Start(true);
  EXPECT_TRUE(title.m_bActive);
  EXPECT_FALSE(reward.m_bActive);
  ExpectNear(Heights(m_Bubble, title, {0.25f, 0.75f, 1.0f}), {0.975f, 0.8f, 1.15f});
  m_Bubble.Update(0.25f);  // past two seconds
  EXPECT_FALSE(title.m_bActive);
  EXPECT_TRUE(reward.m_bActive);
  EXPECT_EQ(m_Bubble.GetTime(), 0.0f);
  ExpectNear(Heights(m_Bubble, reward, {0.25f, 0.75f}), {0.975f, 0.8f});
  m_Bubble.Update(1.25f);
  EXPECT_FALSE(m_Bubble.IsActive());
  EXPECT_FALSE(title.m_bActive);
  EXPECT_FALSE(reward.m_bActive);
  EXPECT_EQ(m_Bubble.GetTime(), 0.0f);
}

// The title, started, stands where its slide begins before any update, not where a bubble made
// in the middle of the screen stood.
TEST_F(AchievementBubble, TheTitleStartsAboveTheScreenBeforeItsFirstUpdate) {
  m_Bubble.Show(0);
  m_Bubble.Start(true);
  EXPECT_FLOAT_EQ(m_Bubble.GetTitleBubble()->m_Position.y, 1.15f);
}

TEST_F(AchievementBubble, StartFalseEndsAtOnce) {
  m_Bubble.Start(true);
  m_Bubble.Update(0.5f);
  m_Bubble.Start(false);
  EXPECT_FALSE(m_Bubble.IsActive());
  EXPECT_FALSE(m_Bubble.GetTitleBubble()->m_bActive);
  EXPECT_FALSE(m_Bubble.GetRewardBubble()->m_bActive);
  const float time = m_Bubble.GetTime();
  m_Bubble.Update(0.5f);
  EXPECT_EQ(m_Bubble.GetTime(), time);
}

TEST_F(AchievementBubble, AnAwardThroughTheStatisticsShowsIt) {
  SProfile profile = {};
  profile.m_bInUse = 1;
  CPlayer player;
  player.SetProfile(&profile);
  CContext& context = *CContext::Get();
  context.m_pPlayer = &player;
  context.m_pStats = &m_Stats;
  context.m_pAchievementBubble = &m_Bubble;
  m_Stats.AwardAchievement(5);
  EXPECT_TRUE(m_Bubble.IsActive());
  EXPECT_TRUE(m_Bubble.GetTitleBubble()->m_bActive);
  EXPECT_EQ(std::string(m_Bubble.GetTitleText() + 2), "Upgrader");
  EXPECT_STREQ(m_Bubble.GetRewardText(), "\x02\x01\x30\x01Reward: $50\x03");
}

// A day may open with its goal and an achievement at once: at rest, the goal's bubble (its
// frame's pieces reach half their size past its rectangle) stands wholly below the
// achievement's, in every phase of it.
TEST_F(AchievementBubble, TheGoalRestsClearBelowTheAchievement) {
  CAnimatedTextBubble goal;
  goal.Init(m_Fixture.m_Scene);
  goal.SetText("Today's goal: $100");
  goal.SetActive(true);
  goal.Update(1.0f);
  m_Bubble.Show(0);
  m_Bubble.Start(true);
  auto bottom = [](const CTextBubble& bubble) { return bubble.m_Position.y - bubble.m_fHeight / 2 - 0.05f; };
  const CTextBubble& shown = *goal.GetBubble();
  const float top = shown.m_Position.y + shown.m_fHeight / 2 + 0.05f;
  for (const CTextBubble* announcement : {m_Bubble.GetTitleBubble(), m_Bubble.GetRewardBubble()}) {
    m_Bubble.Update(1.0f);  // at rest
    EXPECT_LT(top, bottom(*announcement)) << announcement->GetText();
    m_Bubble.Update(1.25f);  // past this phase
  }
}
