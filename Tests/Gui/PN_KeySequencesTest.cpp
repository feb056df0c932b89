/*
 * Drives CKeySequences with one SFrame per letter, each frame setting one arrow flag, against a
 * single registered sequence "LRUD". Its callback counts firings in a global that SetUp zeroes,
 * and Typed() reads the letters held so far in entry 0.
 */
#include <gtest/gtest.h>

#include "Src/Gui/PN_KeySequences.h"

using Pannato::CKeySequences;

namespace {

int g_nFired = 0;
void Fire() { ++g_nFired; }

CKeySequences::SFrame Arrow(char letter) {
  CKeySequences::SFrame frame;
  // Any letter other than L, R, U or D gives a frame with no arrow set.
  frame.m_bLeft = letter == 'L', frame.m_bRight = letter == 'R', frame.m_bUp = letter == 'U',
  frame.m_bDown = letter == 'D';
  return frame;
}

class KeySequencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nFired = 0;
    auto entry = std::make_unique<Pannato::SKeySequence>();
    entry->m_szTarget = "LRUD";
    entry->m_pfnCallback = Fire;
    m_Sequences.Add(std::move(entry));
  }
  void Type(const char* letters) {
    for (const char* c = letters; *c; ++c) m_Sequences.Update(Arrow(*c));
  }
  const char* Typed() const { return m_Sequences.GetEntry(0).m_szTyped.GetText(); }

  CKeySequences m_Sequences;
};

}  // namespace

TEST_F(KeySequencesTest, CompleteSequenceFiresOnceAndStartsAgain) {
  Type("LRUD");
  EXPECT_EQ(g_nFired, 1);
  // Firing empties the typed letters, so "LRU" afterwards does not fire again.
  EXPECT_STREQ(Typed(), "");
  Type("LRU");
  EXPECT_EQ(g_nFired, 1);
}

TEST_F(KeySequencesTest, ClickEmptiesTheTypedSequence) {
  Type("LR");
  CKeySequences::SFrame click;
  click.m_bClick = true;
  m_Sequences.Update(click);
  Type("UD");
  EXPECT_EQ(g_nFired, 0);
  EXPECT_STREQ(Typed(), "UD");
}

TEST_F(KeySequencesTest, RunPastTwoHundredLettersEmpties) {
  for (int i = 0; i < 200; ++i) Type("U");
  // 200 letters are kept; the 201st empties the buffer.
  EXPECT_EQ(m_Sequences.GetEntry(0).m_szTyped.GetLength(), 200u);
  Type("U");
  EXPECT_STREQ(Typed(), "");
}

TEST_F(KeySequencesTest, LaterArrowOfOneFrameWins) {
  CKeySequences::SFrame both;
  both.m_bLeft = both.m_bDown = true;
  m_Sequences.Update(both);
  // With left and down in one frame only D is typed; an empty frame gives letter 0.
  EXPECT_STREQ(Typed(), "D");
  EXPECT_EQ(CKeySequences::Letter(CKeySequences::SFrame{}), 0);
}
