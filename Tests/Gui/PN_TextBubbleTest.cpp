/*
 * Unit-tests a text bubble built on the shared bubble fixture. The tests cover how its text sets
 * its size within limits, that it keeps a copy of its text, and the font settings it applies. They
 * also cover its fade timing, the nine pieces of its frame, and how it stacks text entries. Each
 * test gets a fresh bubble on which Create has already run.
 */
#include "Src/Gui/PN_TextBubble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Render/CFont.h"
#include "Tests/Gui/BubbleFixture.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Pi to float precision, for the expected rotations of the frame pieces.
const float kBubblePi = 3.14159265f;

class TextBubble : public ::testing::Test {
 protected:
  // Create runs before every test body, so each test starts from a created bubble and GetFont is
  // usable.
  TextBubble() { m_Bubble.Create(); }

  CBubbleFixture m_Fixture;
  CTextBubble m_Bubble{"bubble"};
};

}  // namespace

// Sizes in layout units: "AAAA" measures 240 at its own size, 192 after the window's 0.8;
// the screen's 512 are 2 units high and 2 x 4/3 wide.
TEST_F(TextBubble, TheTextDecidesTheSizeWithinItsLimits) {
  // A hundred A's with a wrap width of 100000 stay on one line, so the height matches that of
  // "AAAA". The width still stops at 3.0, though four A's alone already give 1.0.
  const std::string longLine(100, 'A');
  const struct {
    const char* text;
    float size;  // 0: the font's own
    float wrap;
    float width;
    float height;
  } kCases[] = {
      {nullptr, 20, 200, 0.25f, 0.201f},  // "NULL" at a quarter of the font's size
      {"", 20, 200, 0.25f, 0.201f},
      {"AAAA", 0, 1000, 1.0f, 0.391625f},  // a line is 80 and its spacing 20 high
      {"A A", 0, 1000, 0.75f, 0.391625f},  // a whole space between the words, wrapped or not
      {longLine.c_str(), 0, 100000, 3.0f, 0.391625f},
      {"A\nA\nA\nA", 0, 1000, 0.25f, 1.001f},
      {"A", 0.1f, 200, 0.001f, 0.201f},
  };
  for (const auto& c : kCases) {
    // A size of 0 in the table means the fixture's font size.
    m_Bubble.m_fTextSize = c.size > 0 ? c.size : CBubbleFixture::kFontSize;
    m_Bubble.m_fWrapWidth = c.wrap;
    m_Bubble.SetText(c.text);
    // A null text and an empty text both read back as "NULL".
    const char* shown = c.text && *c.text ? c.text : "NULL";
    EXPECT_STREQ(m_Bubble.GetText(), shown);
    EXPECT_NEAR(m_Bubble.m_fWidth, c.width, 1e-5f) << shown;
    EXPECT_NEAR(m_Bubble.m_fHeight, c.height, 1e-5f) << shown;
  }
}

TEST_F(TextBubble, KeepsACopyOfItsText) {
  char text[] = "first";
  m_Bubble.SetText(text);
  // Overwriting the caller's buffer after SetText must leave the bubble's text unchanged.
  std::strcpy(text, "later");
  EXPECT_STREQ(m_Bubble.GetText(), "first");
}

TEST_F(TextBubble, FontSettingsFollowTheBubble) {
  m_Bubble.m_fTextSize = 40;
  m_Bubble.m_fWrapWidth = 300;
  m_Bubble.LayoutText();
  const CFont& font = *m_Bubble.GetFont();
  // 40 against the font's own 80 gives a scale of 0.5.
  EXPECT_FLOAT_EQ(font.GetScale(), 0.5f);
  EXPECT_FLOAT_EQ(font.GetWrapWidth(), 300.0f);
  EXPECT_EQ(font.GetHorizontalAlignment(), 1);
  EXPECT_EQ(font.GetVerticalAlignment(), 1);
  // Icon slot 1 must hold a texture, with the flags and scale the bubble gives it.
  const SFontIconSlot& star = font.GetIconSlot(1);
  EXPECT_NE(star.pTexture, nullptr);
  EXPECT_EQ(star.nFlags, 2u);
  EXPECT_FLOAT_EQ(star.fScale, 2.0f);
}

// Steps of 0.25 s; each row gives the alpha after each update.
TEST_F(TextBubble, FadesInAfterItsDelayAndOutAfterItsCloseTime) {
  const struct {
    float delay, fadeIn, fadeOut, closeTime, startTime;
    bool closing;
    std::vector<float> alphas;
    float endTime;
    bool active;
  } kCases[] = {
      {0.5f, 0.5f, 0, 0, 0, false, {0, 0, 0, 0.5f, 1, 1}, 1.0f, true},
      {0.5f, 0, 0, 0, 0, false, {0, 0, 1}, 0.5f, true},
      {0, 0, 0.5f, 1.0f, 1.0f, true, {1, 0.5f, 0.5f}, 0.0f, false},
      {0, 0, 0, 1.0f, 0.75f, true, {1, 1}, 0.0f, false},
  };
  // Row one has a 0.5 s delay and a 0.5 s fade-in. Its alpha is 0 for three updates, 0.5 at the
  // fourth and 1 after that, and its time ends at 1.0 after 1.5 s of updates. Row two has no
  // fade-in, so its alpha jumps from 0 to 1. Both closing rows end inactive, with the time back at
  // 0.
  for (const auto& c : kCases) {
    // Reset clears what the previous row left, and then every field the update reads is set.
    m_Bubble.Reset();
    m_Bubble.m_bActive = true;
    m_Bubble.m_fDelay = c.delay;
    m_Bubble.m_fFadeInTime = c.fadeIn;
    m_Bubble.m_fFadeOutTime = c.fadeOut;
    m_Bubble.m_fCloseTime = c.closeTime;
    m_Bubble.m_fTime = c.startTime;
    m_Bubble.m_bClosing = c.closing;
    std::vector<float> alphas;
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      m_Bubble.Update(0.25f);
      alphas.push_back(m_Bubble.m_fAlpha);
    }
    EXPECT_EQ(alphas, c.alphas) << c.delay << " " << c.fadeIn << " " << c.fadeOut;
    EXPECT_FLOAT_EQ(m_Bubble.m_fTime, c.endTime);
    EXPECT_EQ(m_Bubble.m_bActive, c.active);
  }
}

TEST_F(TextBubble, AnInactiveBubbleDoesNotUpdate) {
  // m_bActive is left false, so Update changes neither the time nor the starting alpha of 1.
  m_Bubble.m_fDelay = 1.0f;
  m_Bubble.Update(0.25f);
  EXPECT_EQ(m_Bubble.m_fTime, 0.0f);
  EXPECT_EQ(m_Bubble.m_fAlpha, 1.0f);
}

TEST_F(TextBubble, TheFrameIsFourCornersFourEdgesAndTheFill) {
  m_Bubble.m_fWidth = 1.0f;
  m_Bubble.m_fHeight = 0.5f;
  CTextBubble::SPiece pieces[CTextBubble::kMaxPieces];
  // Asserted, because the loop below reads nine pieces.
  ASSERT_EQ(m_Bubble.MakePieces(pieces), 9u);
  // The order is the four corners (top left, top right, bottom left, bottom right), then the top
  // and bottom edges, then the left and right edges, then the fill. Corners are 0.1 squares
  // centred on the bubble's corners. Edges and fill span the rest: 1 - 0.1 = 0.9 across and 0.5 -
  // 0.1 = 0.4 down.
  const struct {
    float width, height, x, y, angle;
  } kExpected[] = {
      {0.1f, 0.1f, -0.5f, 0.25f, 0},
      {0.1f, 0.1f, 0.5f, 0.25f, -kBubblePi / 2},
      {0.1f, 0.1f, -0.5f, -0.25f, kBubblePi / 2},
      {0.1f, 0.1f, 0.5f, -0.25f, kBubblePi},
      {0.9f, 0.1f, 0, 0.25f, 0},
      {0.9f, 0.1f, 0, -0.25f, kBubblePi},
      {0.4f, 0.1f, -0.5f, 0, kBubblePi / 2},
      {0.4f, 0.1f, 0.5f, 0, -kBubblePi / 2},
      {0.9f, 0.4f, 0, 0, 0},
  };
  for (uint32_t i = 0; i < 9; ++i) {
    EXPECT_NEAR(pieces[i].m_fWidth, kExpected[i].width, 1e-6f) << i;
    EXPECT_NEAR(pieces[i].m_fHeight, kExpected[i].height, 1e-6f) << i;
    EXPECT_NEAR(pieces[i].m_fX, kExpected[i].x, 1e-6f) << i;
    EXPECT_NEAR(pieces[i].m_fY, kExpected[i].y, 1e-6f) << i;
    EXPECT_NEAR(pieces[i].m_fAngle, kExpected[i].angle, 1e-6f) << i;
  }
  // Corners share one texture and edges share another, while the fill has its own.
  EXPECT_EQ(pieces[0].m_pTexture, pieces[3].m_pTexture);
  EXPECT_EQ(pieces[4].m_pTexture, pieces[7].m_pTexture);
  EXPECT_NE(pieces[0].m_pTexture, pieces[4].m_pTexture);
  EXPECT_NE(pieces[8].m_pTexture, pieces[4].m_pTexture);
  m_Bubble.m_fAlpha = 0.5f;
  EXPECT_EQ(m_Bubble.GetPieceAlpha(), 64);
  m_Bubble.m_fHeight = 0.1f;  // no room for the fill
  // A height of 0.1 less the rim's 0.1 leaves a fill 0 high, so there are eight pieces.
  EXPECT_EQ(m_Bubble.MakePieces(pieces), 8u);
}

// Entries are measured by their own fonts and sizes: "AAAA" at 80 and "AA" at 40. The bubble
// is the widest and the rim's width (0.1) wide.
TEST_F(TextBubble, EntriesStackFromTheTopCentred) {
  SLayoutObject first(SLayoutObject::kText), second(SLayoutObject::kText);
  for (SLayoutObject* text : {&first, &second}) text->m_pFont = m_Bubble.GetFont();
  first.m_szText = "AAAA";
  first.m_fFontSize = 80;
  second.m_szText = "AA";
  second.m_fFontSize = 40;
  m_Bubble.m_Position = {0.5f, 0.25f, 0, 0};
  m_Bubble.AddEntry(&first);
  m_Bubble.AddEntry(&second);
  // A line's height is its font size over the 512 pixels of a screen 2 units high, times 1.05.
  // "AAAA" at 80 is 1.0 wide and "AA" at 40 is 0.25 wide.
  const float h1 = 80 * 2 / 512.0f * 1.05f, h2 = 40 * 2 / 512.0f * 1.05f;
  EXPECT_NEAR(m_Bubble.m_fHeight, h1 + h2, 1e-6f);
  EXPECT_NEAR(m_Bubble.m_fWidth, 1.1f, 1e-6f);
  const std::vector<CTextBubble::SEntry>& entries = m_Bubble.GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  // Entries stack down from the bubble's top edge at (h1 + h2) / 2. The first centre is at (h1 +
  // h2) / 2 - h1 / 2 = h2 / 2, and the second at -(h1 + h2) / 2 + h2 / 2 = -h1 / 2. Both offsets
  // are relative to the bubble, whatever its position.
  EXPECT_NEAR(entries[0].m_fOffsetY, h2 / 2, 1e-6f);
  EXPECT_NEAR(entries[1].m_fOffsetY, -h1 / 2, 1e-6f);
  EXPECT_NEAR(entries[1].m_fWidth, 0.25f, 1e-6f);
  EXPECT_EQ(entries[0].m_fOffsetX, 0.0f);
  // Texts changed in place are measured again on asking.
  second.m_szText = "AAAAAAAA";
  // Eight A's at 40 are 0.5 wide, under the first entry's 1.0, so the width stays 1.1.
  m_Bubble.ArrangeEntries();
  EXPECT_NEAR(m_Bubble.m_fWidth, 1.1f, 1e-6f);
  second.m_fFontSize = 80;
  // At 80 the eight A's are 2.0 wide, so the bubble becomes 2.1. The entries are read through
  // their pointers each time they are arranged.
  m_Bubble.ArrangeEntries();
  EXPECT_NEAR(m_Bubble.m_fWidth, 2.1f, 1e-6f);
}
