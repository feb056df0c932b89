#include <gtest/gtest.h>

#include "Fulcra/Render/ScreenFrame.h"

namespace {

struct SFrameCase {
  int width, height;
  SScreenFrame frame;
};

// The largest centred 4:3 rectangle: bars left and right of a wide screen, above and below
// a narrow one, none at 4:3; nothing in an empty screen.
const SFrameCase kFrames[] = {
    {1024, 768, {0, 0, 1024, 768}},   {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
    {1366, 768, {171, 0, 1024, 768}}, {1, 1, {0, 0, 1, 1}},             {0, 768, {}},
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
