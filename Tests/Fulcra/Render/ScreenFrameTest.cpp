#include <gtest/gtest.h>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/ScreenFrame.h"

namespace {

struct SFrameCase {
  int width, height;
  SScreenFrame frame;
};

// The largest centred 4:3 rectangle: bars left and right of a wide screen, above and below
// a narrow one, none at 4:3; nothing in an empty screen.
const SFrameCase kFrames[] = {
    {1024, 768, {0, 0, 1024, 768}},
    {1920, 1080, {240, 0, 1440, 1080}},
    {1280, 1024, {0, 32, 1280, 960}},
    {1366, 768, {171, 0, 1024, 768}},
    {1, 1, {0, 0, 1, 1}},
    {0, 768, {}},
    {1024, -5, {}},
};

}  // namespace

TEST(ScreenFrame, IsTheLargestCentred4To3RectangleOfTheScreen) {
  for (const SFrameCase& c : kFrames) {
    const SScreenFrame frame = ScreenFrameOf(c.width, c.height);
    EXPECT_EQ(frame.m_nX, c.frame.m_nX) << c.width << " x " << c.height;
    EXPECT_EQ(frame.m_nY, c.frame.m_nY) << c.width << " x " << c.height;
    EXPECT_EQ(frame.m_nWidth, c.frame.m_nWidth) << c.width << " x " << c.height;
    EXPECT_EQ(frame.m_nHeight, c.frame.m_nHeight) << c.width << " x " << c.height;
  }
  EXPECT_NEAR(ScreenFrameAspectOf(1920, 1080), 4.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(ScreenFrameAspectOf(0, 0), 4.0f / 3.0f, 1e-6f) << "without a screen";
}

// Drawing beyond the frame covers the bars as far as the reach allows, centred on the frame:
// the frame's share of that width (and height) is the factor that narrows the projection.
TEST(ScreenFrame, DrawingBeyondItReachesAsFarAsAskedWithinTheScreen) {
  const struct {
    int width, height;
    float reachWidth, reachHeight;
    int drawnWidth, drawnHeight;
  } kCases[] = {
      {1920, 1080, 0.0f, 0.0f, 1920, 1080},  // no bound: the whole screen
      {1920, 1080, 1.1f, 1.1f, 1584, 1080},  // 72 pixels past each side of the 1440 wide frame
      {1920, 1080, 2.0f, 1.0f, 1920, 1080},  // no further than the bars
      {1920, 1080, 0.9f, 0.9f, 1440, 1080},  // a reach short of the frame keeps to it
      {1280, 1024, 1.05f, 1.05f, 1280, 1008}, {1024, 768, 1.1f, 1.1f, 1024, 768},
  };
  const int savedWidth = g_Display.m_nClientWidth, savedHeight = g_Display.m_nClientHeight;
  for (const auto& c : kCases) {
    g_Display.m_nClientWidth = c.width;
    g_Display.m_nClientHeight = c.height;
    SetBeyondFrameReach(c.reachWidth, c.reachHeight);
    const SScreenFrame frame = ScreenFrameOf(c.width, c.height);
    SetDrawBeyondFrame(true);
    EXPECT_FLOAT_EQ(GetFrameScaleX(), float(frame.m_nWidth) / float(c.drawnWidth))
        << c.width << " x " << c.height << " reach " << c.reachWidth;
    EXPECT_FLOAT_EQ(GetFrameScaleY(), float(frame.m_nHeight) / float(c.drawnHeight))
        << c.width << " x " << c.height << " reach " << c.reachHeight;
    SetDrawBeyondFrame(false);
    EXPECT_EQ(GetFrameScaleX(), 1.0f) << "in the frame";
  }
  SetBeyondFrameReach(0.0f, 0.0f);
  g_Display.m_nClientWidth = savedWidth;
  g_Display.m_nClientHeight = savedHeight;
}
