/*
 * Tests a 2D sprite node through the render engine: after DrawSceneFrame draws a frame, its
 * vertices are read back for the corner positions and texture coordinates, and the returned
 * back-buffer pixels for its texture and colour. The corner cases cover size, horizontal scale,
 * rotation and aspect correction under both projections.
 */
#include "Framework/Scene/ksSprite2DNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tests/Framework/Scene/SceneFrame.h"

using namespace Kestrom;

namespace {

struct SCorner {
  float x, y, u, v;
};

// The four corners of the two triangles as drawn: 0, 1, 2 then 0, 2, 3.
std::vector<SCorner> Corners(const CSprite2DNode& node) {
  // The six vertices form two triangles whose vertices 3 and 4 repeat corners 0 and 2, so vertex 5
  // is the fourth corner.
  const SDeviceVertex* v = node.GetVertices();
  std::vector<SCorner> corners;
  for (int i : {0, 1, 2, 5}) corners.push_back({v[i].x, v[i].y, v[i].u, v[i].v});
  return corners;
}

// Positions are compared within 0.001 and texture coordinates exactly.
void ExpectCorners(const CSprite2DNode& node, const std::vector<SCorner>& expected, const char* what) {
  const std::vector<SCorner> corners = Corners(node);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 0.001f) << what << ", corner " << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 0.001f) << what << ", corner " << i;
    EXPECT_EQ(corners[i].u, expected[i].u) << what << ", corner " << i;
    EXPECT_EQ(corners[i].v, expected[i].v) << what << ", corner " << i;
  }
}

}  // namespace

// The sprite is 100 by 50 around 2048, giving x 1998 to 2098 and y 2023 to 2073. Aspect correction
// scales the width by 9/16 under 16:9 (56.25) and by 3/4 under 4:3 (75), and m_fScaleX 2 doubles
// the width only.
TEST(Sprite2DNode, CornersFollowSizeScaleAngleAndTheCamerasAspect) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CSceneManager manager;
    CSprite2DNode* node = new CSprite2DNode("sprite");
    manager.AddNode(node, "Default");
    node->m_fX = node->m_fY = 2048;
    node->GetSpriteData().SetSize(100, 50);
    const struct {
      const char* what;
      int32_t kind;
      uint8_t aspect;
      float angle, scaleX;
      std::vector<SCorner> corners;  // bottom-left first, y down the screen
    } kCases[] = {
        {"plain",
         PROJECTION_WIDE_SCREEN,
         0,
         0,
         1,
         {{1998, 2073, 0, 0}, {2098, 2073, 1, 0}, {2098, 2023, 1, 1}, {1998, 2023, 0, 1}}},
        {"16:9",
         PROJECTION_WIDE_SCREEN,
         1,
         0,
         1,
         {{2019.875f, 2073, 0, 0}, {2076.125f, 2073, 1, 0}, {2076.125f, 2023, 1, 1}, {2019.875f, 2023, 0, 1}}},
        {"4:3",
         PROJECTION_STANDARD,
         1,
         0,
         1,
         {{2010.5f, 2073, 0, 0}, {2085.5f, 2073, 1, 0}, {2085.5f, 2023, 1, 1}, {2010.5f, 2023, 0, 1}}},
        {"scaled",
         PROJECTION_STANDARD,
         0,
         0,
         2,
         {{1948, 2073, 0, 0}, {2148, 2073, 1, 0}, {2148, 2023, 1, 1}, {1948, 2023, 0, 1}}},
        // A quarter turn counter-clockwise: the bottom edge becomes the right one.
        {"turned",
         PROJECTION_STANDARD,
         0,
         float(M_PI / 2),
         1,
         {{2073, 2098, 0, 0}, {2073, 1998, 1, 0}, {2023, 1998, 1, 1}, {2023, 2098, 0, 1}}},
    };
    for (const auto& c : kCases) {
      // The same node is reused, so every case sets all four inputs, projection, aspect flag,
      // scale and angle, leaving none from the case before.
      camera.m_Camera.SetKindAspect(c.kind, 1);
      node->m_bAspectCorrection = c.aspect;
      node->m_fScaleX = c.scaleX;
      node->GetSpriteData().SetAngle(c.angle);
      DrawSceneFrame(manager);
      ExpectCorners(*node, c.corners, c.what);
    }
  });
}

// A 1 by 2 texture at 200 by 200 around 2048: y 2120 is below the middle on screen and shows row
// 0's red, y 1976 shows row 1's green, and x 1900 lies outside the 1948 to 2148 span, so it is
// black.
TEST(Sprite2DNode, TextureRowZeroIsDrawnAtTheBottomInTheSpritesColour) {
  RunRenderEngine([] {
    CTextureManager textures("");
    const uint32_t rows[2] = {0xFFFF0000, 0xFF00FF00};  // red row 0, green row 1
    TextureRecord* texture = textures.CreateFromPixels("rows", 1, 2, reinterpret_cast<const uint8_t*>(rows), true);
    CSceneManager manager;
    CSprite2DNode* node = new CSprite2DNode("sprite", texture);
    node->m_fX = node->m_fY = 2048;
    node->GetSpriteData().SetSize(200, 200);
    node->GetSpriteData().SetColour(128, 128, 64, 128);
    manager.AddNode(node, "Default");
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    EXPECT_COLOR(pixels.At2D(2048, 2120) & 0xFFFFFF, 0xFF0000u);
    EXPECT_COLOR(pixels.At2D(2048, 1976) & 0xFFFFFF, 0x00FF00u);
    EXPECT_COLOR(pixels.At2D(1900, 2048) & 0xFFFFFF, 0u);
    // The first colour component drops from 128 to 64, which halves the red to 0x80, while 128
    // left it whole.
    node->GetSpriteData().SetColour(64, 128, 128, 128);
    const CBackBufferPixels dimmed = DrawSceneFrame(manager);
    EXPECT_COLOR(dimmed.At2D(2048, 2120) & 0xFFFFFF, 0x800000u);
    // Released while the texture manager still exists; it is destroyed when the lambda returns.
    textures.Release(texture);
  });
}
