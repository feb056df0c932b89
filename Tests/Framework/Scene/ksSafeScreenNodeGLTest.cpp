/*
 * Draws a safe-screen node under each camera projection kind, and with no camera. It compares the
 * box around the eight points the node sends the sprite batch with the expected safe area. Wide
 * screen gives 2048 ± 222.72 both ways; standard, custom and no camera share 2048 ± 216.064 across
 * and ± 206.848 down.
 */
#include "Framework/Scene/ksSafeScreenNode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Fulcra/Render/PrimitiveBatch.h"
#include "Tests/Framework/Scene/SceneFrame.h"

using namespace Kestrom;

namespace {

struct SBounds {
  float left, top, right, bottom;
};

// The rectangle the frame's bars cover, from the points the sprite batch was given.
SBounds OutlineBounds() {
  // Starts inverted so the first point sets every side; top takes the smallest y and bottom the
  // largest.
  SBounds bounds = {1e9f, 1e9f, -1e9f, -1e9f};
  for (uint32_t i = 0; i < g_SpritePoints.GetCount(); ++i) {
    bounds.left = std::min(bounds.left, g_SpritePoints[i].x);
    bounds.right = std::max(bounds.right, g_SpritePoints[i].x);
    bounds.top = std::min(bounds.top, g_SpritePoints[i].y);
    bounds.bottom = std::max(bounds.bottom, g_SpritePoints[i].y);
  }
  return bounds;
}

}  // namespace

TEST(SafeScreenNode, OutlinesTheSafeAreaOfTheCamerasKind) {
  RunRenderEngine([] {
    const struct {
      int32_t kind;  // -1: no camera
      SBounds expected;
    } kCases[] = {
        {PROJECTION_WIDE_SCREEN, {1825.28f, 1825.28f, 2270.72f, 2270.72f}},
        {PROJECTION_STANDARD, {1831.936f, 1841.152f, 2264.064f, 2254.848f}},
        {PROJECTION_CUSTOM, {1831.936f, 1841.152f, 2264.064f, 2254.848f}},
        {-1, {1831.936f, 1841.152f, 2264.064f, 2254.848f}},
    };
    for (const auto& c : kCases) {
      CMenuCamera camera;
      // CMenuCamera makes itself current, so the no-camera case undoes that after building it.
      if (c.kind < 0) {
        SetCurrentCamera(nullptr);
      } else {
        // Aspect 1.5 is the same for every kind, so only the kind moves the box.
        camera.m_Camera.SetKindAspect(c.kind, 1.5f);
      }
      CSceneManager manager;
      manager.AddNode(new CSafeScreenNode("safe"), "Default");
      const CBackBufferPixels pixels = DrawSceneFrame(manager);
      const SBounds bounds = OutlineBounds();
      EXPECT_EQ(g_SpritePoints.GetCount(), 8u);
      EXPECT_NEAR(bounds.left, c.expected.left, 0.001f) << c.kind;
      EXPECT_NEAR(bounds.top, c.expected.top, 0.001f) << c.kind;
      EXPECT_NEAR(bounds.right, c.expected.right, 0.001f) << c.kind;
      EXPECT_NEAR(bounds.bottom, c.expected.bottom, 0.001f) << c.kind;
      // The outline is drawn and the inside left alone.
      EXPECT_NE(pixels.At2D(c.expected.left + 1, 2048) & 0xFFFFFF, 0u) << c.kind;
      EXPECT_EQ(pixels.At2D(2048, 2048) & 0xFFFFFF, 0u) << c.kind;
    }
  });
}
