/*
 * Renders the demo kitchen scene and checks sampled pixels. The counter, the back wall and the
 * upgrade lamp must be drawn. Raising the environment level to 2 must change the pixels around the
 * lamp. AroundTheLamp draws one frame and reads a fixed grid of points around Lamp0, so two calls
 * can be compared point by point.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Tests/Game/DemoKitchenScene.h"

using namespace Pannato;

namespace {

// The pixels of a square of points around the lamp's place (as its layout puts it), 0.01 units
// apart, in one frame.
std::vector<uint32_t> AroundTheLamp(SKitchenScene& s) {
  // The grid is centred on Lamp0 of the upgrades layout, which is looked up afresh on each call.
  const Kestrom::SLayoutObject* lamp = s.level.GetUpgradesLayout()->GetLayout()->Find("Lamp0");
  EXPECT_NE(lamp, nullptr);
  // Without the lamp the result is empty, so the comparison loop in the test runs zero times.
  if (!lamp) return {};
  // The camera is applied before drawing, so ProjectToScreen maps layout points with the same view
  // the frame was drawn with.
  GetCurrentCamera()->Apply();
  const CBackBufferPixels frame = DrawSceneFrame(s.scene);
  std::vector<uint32_t> pixels;
  // 25 by 25 points, from -0.12 to 0.12 on each axis, give 625 pixels in row order. Two calls
  // therefore line up index by index.
  for (int row = -12; row <= 12; ++row) {
    for (int column = -12; column <= 12; ++column) {
      Vector4 screen;
      EXPECT_TRUE(ProjectToScreen(Vector3{lamp->m_fX + column * 0.01f, lamp->m_fY + row * 0.01f, 0, 0}, &screen));
      pixels.push_back(frame.At2D(screen.x, screen.y));
    }
  }
  return pixels;
}

}  // namespace

TEST(KitchenGL, TheTableAndThePropsOfTheUpgradeLevelAreDrawn) {
  RunRenderEngine([] {
    SKitchenScene s;
    s.level.ApplyUpgrades();
    // Masking with 0x00FFFFFF ignores the top byte. A nonzero rest means something was drawn at
    // that point.
    EXPECT_NE(s.PixelAt(0.0f, -0.6f) & 0x00FFFFFF, 0u) << "the counter";
    EXPECT_NE(s.PixelAt(0.0f, 0.45f) & 0x00FFFFFF, 0u) << "the back wall";
    // The lamp: a picture at level 0, a larger one at level 2.
    const std::vector<uint32_t> base = AroundTheLamp(s);
    // Sets environment 0's level word for prop 0 to 2. ApplyUpgrades must run again before the
    // scene shows the change.
    s.profile.m_aUpgrades[0][kUpgradeEnvironmentLevelWord + 0] = 2;
    s.level.ApplyUpgrades();
    const std::vector<uint32_t> upgraded = AroundTheLamp(s);
    // More than three distinct colours around the lamp at level 0.
    EXPECT_GT(std::set<uint32_t>(base.begin(), base.end()).size(), 3u) << "a picture, not the bare wall";
    int changed = 0;
    // Counts the points whose pixel differs between the two frames. More than 20 of the 625 must
    // change.
    for (size_t i = 0; i < base.size(); ++i) changed += base[i] != upgraded[i];
    EXPECT_GT(changed, 20) << "the larger lamp of level 2 covers more";
  });
}
