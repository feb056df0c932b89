// The bubbles and the HUD as drawn from the demo content, read back at known places.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Framework/Scene/ksAnimatedNode.h"
#include "Src/Gui/PN_GuiClock.h"
#include "Src/Gui/PN_GuiLevelProgress.h"
#include "Src/Gui/PN_GuiScore.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Tests/Gui/BubbleFixture.h"
#include "Tests/Gui/HudFixture.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"

using namespace Pannato;

namespace {

// The pictures go through JPEG: near the colour they were painted in.
bool NearRgb(uint32_t pixel, const uint8_t (&rgb)[3]) {
  // Reads red, green and blue from bits 16–23, 8–15 and 0–7 in turn and fails as soon as one
  // differs by more than 6; e.g. 0xFF0A00 against {250, 8, 0} passes with gaps of 5, 2 and 0.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int((pixel >> (16 - 8 * i)) & 0xFF) - int(rgb[i])) > 6) return false;
  }
  return true;
}

// Index 0 is red, 1 green, 2 blue; the narrowing cast keeps only the low byte, so the top byte of
// the pixel never shows up.
uint8_t Channel(uint32_t pixel, int i) { return uint8_t(pixel >> (16 - 8 * i)); }

// Sums the three channels, from 0 for black to 765 for white.
int Brightness(uint32_t c) { return Channel(c, 0) + Channel(c, 1) + Channel(c, 2); }

// The pixel under a point of the plane z = 0.
uint32_t At(const CBackBufferPixels& pixels, float x, float y) {
  Vector4 screen;
  // The current camera is applied before projecting, so the point goes through the same view as
  // the drawn frame.
  GetCurrentCamera()->Apply();
  // A point that does not project onto the screen records a failure here, but the lookup below
  // still runs.
  EXPECT_TRUE(ProjectToScreen(Vector3{x, y, 0, 0}, &screen));
  return pixels.At2D(screen.x, screen.y);
}

// A bubble 1.0 x 0.5 at the origin, with a text or a blank.
struct SBubbleScene {
  // The single-space default gives the bubble a text with no glyph, so only its fill and outline
  // are drawn.
  explicit SBubbleScene(const char* text = " ") {
    bubble = new CTextBubble("bubble");
    bubble->Create();
    bubble->SetText(text);
    bubble->m_fWidth = 1.0f;
    bubble->m_fHeight = 0.5f;
    bubble->m_bActive = true;
    fixture.m_Scene.AddNode(bubble, "HUD");
  }
  // Draws the whole fixture scene anew on each call, so fields changed on the bubble between calls
  // show in the next frame.
  CBackBufferPixels Frame() { return DrawSceneFrame(fixture.m_Scene); }

  CBubbleFixture fixture;
  CTextBubble* bubble;
};

}  // namespace

TEST(InterfaceNodesGL, ABubbleIsFilledInsideItsOutline) {
  RunRenderEngine([] {
    SBubbleScene s;
    const CBackBufferPixels pixels = s.Frame();
    EXPECT_PRED2(NearRgb, At(pixels, 0, 0), SHudColours::kBubbleFill);
    // The bubble's half height is 0.25 and its half width 0.5, so 0.2875 above or below the centre
    // and 0.5375 to the left fall just past the body, on the outline.
    EXPECT_PRED2(NearRgb, At(pixels, 0, 0.2875f), SHudColours::kBubbleOutline);
    EXPECT_PRED2(NearRgb, At(pixels, 0, -0.2875f), SHudColours::kBubbleOutline);
    EXPECT_PRED2(NearRgb, At(pixels, -0.5375f, 0), SHudColours::kBubbleOutline);
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) {
        // Points at (±0.548, ±0.298) lie beyond the outline and must read black, while (±0.46,
        // ±0.21) stay in the fill; the 0xFFFFFF mask drops the top byte.
        EXPECT_EQ(At(pixels, sx * 0.548f, sy * 0.298f) & 0xFFFFFF, 0u) << sx << " " << sy;
        EXPECT_PRED2(NearRgb, At(pixels, sx * 0.46f, sy * 0.21f), SHudColours::kBubbleFill) << sx << " " << sy;
      }
    }
  });
}

TEST(InterfaceNodesGL, AHalfFadedBubbleBlendsHalfOverTheBackground) {
  RunRenderEngine([] {
    SBubbleScene s;
    const uint32_t full = At(s.Frame(), 0, 0);
    s.bubble->m_fAlpha = 0.5f;
    const uint32_t half = At(s.Frame(), 0, 0);
    // At alpha 0.5 each channel comes out as the full value times 128/255, within 1; e.g. a
    // channel of 200 becomes about 100.4.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Channel(half, i), Channel(full, i) * 128 / 255.0f, 1.0f) << i;
  });
}

TEST(InterfaceNodesGL, TheTextDrawsInsideAndAnInactiveBubbleNothing) {
  RunRenderEngine([] {
    SBubbleScene s("AAAA");
    // The text colour is set to black over the fill, so the letters at the centre pull its
    // brightness below 60.
    s.bubble->m_aColor[0] = s.bubble->m_aColor[1] = s.bubble->m_aColor[2] = 0;
    const CBackBufferPixels pixels = s.Frame();
    EXPECT_LT(Brightness(At(pixels, 0, 0)), 60);
    // An inactive bubble draws nothing, so the centre reads black.
    s.bubble->m_bActive = false;
    EXPECT_EQ(At(s.Frame(), 0, 0) & 0xFFFFFF, 0u);
  });
}

// Where the demo HUD puts its clock, its bar and its money.
const float kClockX = 1.06f, kClockY = 0.8f;
// kBarQuarter is added to and subtracted from the bar's centre to sample the middle of its right
// and left halves.
const float kBarX = 0.96f, kBarY = 0.945f, kBarQuarter = 0.115f;
const float kScoreX = -1.03f, kScoreY = 0.91f;

TEST(InterfaceNodesGL, TheSlowHandPointsRightAtAQuarterOfTheDay) {
  RunRenderEngine([] {
    CHudFixture fixture;
    auto* clock = fixture.Add(new CGuiClock);
    clock->m_fProgress = 0.25f;
    // The hands follow m_fProgress only after UpdateArrows, so it must run before drawing.
    clock->UpdateArrows();
    const CBackBufferPixels pixels = DrawSceneFrame(fixture.m_Scene);
    // At 0.25 the hand colour lies 0.035 right of the clock's centre and not the same distance to
    // the left.
    EXPECT_PRED2(NearRgb, At(pixels, kClockX + 0.035f, kClockY), SHudColours::kHand);
    EXPECT_FALSE(NearRgb(At(pixels, kClockX - 0.035f, kClockY), SHudColours::kHand));
  });
}

TEST(InterfaceNodesGL, TheBarFillsItsLeftHalfAtHalfTheGoalAndTheScoreShows) {
  RunRenderEngine([] {
    CHudFixture fixture;
    auto* progress = fixture.Add(new CGuiLevelProgress);
    auto* score = fixture.Add(new CGuiScore);
    // The score area is sampled before any score is set, as the reference brightness for the
    // digits sought below.
    const uint32_t blankScore = At(DrawSceneFrame(fixture.m_Scene), kScoreX, kScoreY);
    progress->m_fProgress = 0.5f;
    score->m_fScore = 888;
    const CBackBufferPixels pixels = DrawSceneFrame(fixture.m_Scene);
    // At half progress the left half is filled and the right half is not.
    const uint32_t left = At(pixels, kBarX - kBarQuarter, kBarY), right = At(pixels, kBarX + kBarQuarter, kBarY);
    EXPECT_GT(Channel(left, 1), Channel(left, 0) + 60);  // the green bar
    EXPECT_LT(Brightness(right), 200);                   // the dark trough
    int bright = 0;
    // The sweep takes about 60 samples from 0.2 left to 0.1 right of the score's place and counts
    // those brighter than the blank by over 150; one is enough to show the digits.
    for (float x = kScoreX - 0.2f; x < kScoreX + 0.1f; x += 0.005f)
      bright += Brightness(At(pixels, x, kScoreY)) > Brightness(blankScore) + 150;
    EXPECT_GT(bright, 0);
  });
}

TEST(InterfaceNodesGL, TheSignShowsItsPictureWhenInAndNothingWhenOut) {
  RunRenderEngine([] {
    CHudFixture fixture;
    auto* sign = new COpeningSign;
    sign->Create();
    sign->Reset();
    fixture.m_Scene.AddNode(sign, "HUD");
    Kestrom::CAnimatedNode& node = *sign->GetModelNode();
    const auto pictureAt = [&](bool closed) {
      sign->Show(closed);
      // Setting the track position to 1.0 puts the banner at the end of its slide-in without
      // running any time, so the frame shows it fully in.
      node.SetTrackPosition(COpeningSign::kBannerIn, 1.0f);  // played to its end
      return At(DrawSceneFrame(fixture.m_Scene), 0, 0.45f);
    };
    // Show(false) gives a mainly green picture and Show(true) a mainly red one at (0, 0.45), each
    // by a margin of 60 on the channel.
    const uint32_t open = pictureAt(false), closed = pictureAt(true);
    EXPECT_GT(Channel(open, 1), Channel(open, 0) + 60) << std::hex << open;
    EXPECT_GT(Channel(closed, 0), Channel(closed, 1) + 60) << std::hex << closed;
    sign->StartBannerOut();
    // Once the slide-out track is set to its end, the same point reads black.
    node.SetTrackPosition(COpeningSign::kBannerOut, 1.0f);
    EXPECT_EQ(At(DrawSceneFrame(fixture.m_Scene), 0, 0.45f) & 0xFFFFFF, 0u);
  });
}
