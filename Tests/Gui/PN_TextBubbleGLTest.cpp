// A bubble's text as it draws over the bubble's frame.
#include <gtest/gtest.h>

#include "Src/Gui/PN_TextBubble.h"
#include "Tests/Gui/BubbleFixture.h"

namespace {

// The star's gold, as the demo content paints it, within a few levels.
bool IsGold(uint32_t pixel) {
  const int red = int((pixel >> 16) & 0xFF), green = int((pixel >> 8) & 0xFF), blue = int(pixel & 0xFF);
  return red > 220 && green > 170 && green < 230 && blue < 90;
}

}  // namespace

// An achievement's title begins with the star icon: it shows, though the frame drawn before it
// leaves culling on.
TEST(TextBubbleGL, TheStarIconBeforeATitleShows) {
  RunRenderEngine([] {
    CBubbleFixture fixture;
    Pannato::CTextBubble* bubble = Pannato::MakeAnnouncementBubble(fixture.m_Scene, "achievement bubble", "GUILevel2");
    bubble->SetText(
        "\x04\x01"
        "STAR");
    bubble->m_bActive = true;
    const CBackBufferPixels frame = DrawSceneFrame(fixture.m_Scene);
    int gold = 0;
    for (uint32_t pixel : frame.GetPixels()) gold += IsGold(pixel);
    EXPECT_GT(gold, 200);
  });
}
