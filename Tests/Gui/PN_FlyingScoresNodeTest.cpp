/*
 * Tests CFlyingScoresNode's fixed slots: a spawn fills a free slot only for a positive value, a
 * score rises and expires over one second, and Reset empties every slot and restores its defaults.
 */
#include "Src/Gui/PN_FlyingScoresNode.h"

#include <gtest/gtest.h>

using namespace Pannato;

namespace {

// Four colour bytes; the test reads index 1 back from the first slot.
const uint8_t kGreen[4] = {0, 128, 0, 128};

int ActiveCount(const CFlyingScoresNode& node) {
  int count = 0;
  for (int i = 0; i < CFlyingScoresNode::kSlotCount; ++i) count += node.GetSlot(i).m_bActive;
  return count;
}

}  // namespace

TEST(FlyingScores, OnlyPositiveValuesFlyAndAtMostTenAtOnce) {
  CFlyingScoresNode node;
  node.Spawn({1, 2, 0, 0}, kGreen, "+", 20.0f, 0);
  EXPECT_EQ(ActiveCount(node), 0);
  // Values 1 to 11 fill the slots in order; ten stay active, so slot 9 holds 10 and the eleventh
  // found no room.
  for (int i = 0; i < 11; ++i) node.Spawn({float(i), 0, 0, 0}, kGreen, "+", 20.0f, i + 1);
  EXPECT_EQ(ActiveCount(node), 10);
  EXPECT_EQ(node.GetSlot(9).m_nValue, 10);  // the eleventh found no room
  const CFlyingScoresNode::SSlot& first = node.GetSlot(0);
  EXPECT_TRUE(first.m_bCentred);
  EXPECT_EQ(first.m_fTextSize, 20.0f);
  EXPECT_EQ(first.m_aColor[1], 128);
}

TEST(FlyingScores, AScoreRisesHalfAUnitOverItsSecond) {
  CFlyingScoresNode node;
  node.Spawn({1, 2, 0, 0}, kGreen, "+", 20.0f, 12);
  // Half a second raises y by 0.25, from 2 to 2.25, with x unchanged; a full second frees the slot
  // and clears its start.
  node.Update(0.5f);
  EXPECT_FLOAT_EQ(node.GetSlot(0).m_Current.y, 2.25f);
  EXPECT_FLOAT_EQ(node.GetSlot(0).m_Current.x, 1.0f);
  node.Update(0.5f);
  EXPECT_EQ(ActiveCount(node), 0);
  EXPECT_EQ(node.GetSlot(0).m_Start.y, 0.0f);
  node.Spawn({1, 2, 0, 0}, kGreen, "+", 20.0f, 3);
  // Reset frees active slots and puts back size 30 and a first colour byte of 255, not the values
  // last spawned.
  node.Reset();
  EXPECT_EQ(ActiveCount(node), 0);
  EXPECT_EQ(node.GetSlot(0).m_fTextSize, 30.0f);
  EXPECT_EQ(node.GetSlot(0).m_aColor[0], 255);
}
