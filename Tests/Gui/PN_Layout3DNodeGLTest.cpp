#include "Src/Gui/PN_Layout3DNode.h"

#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/GuiLayouts.h"

using namespace Pannato;

namespace {

const uint32_t kBlack = 0x00000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// A plain red sprite 0.2 units square at (0.5, 0.5) and one at (-0.25, -0.25), drawn by a
// layout node in a scene under the menu camera.
struct SLayoutScene {
  SLayoutScene() {
    SLayoutFile file;
    SLayoutObjectRecord sprite = LayoutObject("Sprite2D", "corner");
    sprite.x = sprite.y = 0.5f, sprite.width = sprite.height = 0.2f;
    sprite.red = 128, sprite.green = sprite.blue = 0, sprite.alpha = 128;
    SLayoutObjectRecord low = sprite;
    low.name = "low", low.x = low.y = -0.25f;
    file.objects = {sprite, low};
    node = new CLayout3DNode("layout");
    node->SetLayout(layouts.Load("Plain", file));
    scene.AddNode(node, "Default");
  }
  // The pixel under a point of the plane z = 0 in a frame of the scene.
  uint32_t PixelAt(float x, float y) { return ScenePixelAt(scene, x, y); }

  CMenuCamera camera;
  CGuiLayouts layouts;
  Kestrom::CSceneManager scene;
  CLayout3DNode* node;
};

}  // namespace

TEST(Layout3DNodeGL, SpritesLandWhereTheCameraProjectsTheirPlace) {
  RunRenderEngine([] {
    SLayoutScene s;
    EXPECT_COLOR(s.PixelAt(0.5f, 0.5f), kRed);
    EXPECT_COLOR(s.PixelAt(-0.25f, -0.25f), kRed);
    EXPECT_COLOR(s.PixelAt(0.5f, 0.25f), kBlack);
  });
}

TEST(Layout3DNodeGL, TheNodeMovesScalesRecoloursAndHidesItsObjects) {
  RunRenderEngine([] {
    SLayoutScene s;
    s.node->m_fScaleX = s.node->m_fScaleY = 2.0f;  // (-0.25, -0.25) goes to (-0.5, -0.5), twice the size
    EXPECT_COLOR(s.PixelAt(-0.5f, -0.5f), kRed);
    EXPECT_COLOR(s.PixelAt(-0.65f, -0.65f), kRed);
    s.node->m_fScaleX = s.node->m_fScaleY = 1.0f;
    s.node->m_fX = 0.1f;
    EXPECT_COLOR(s.PixelAt(-0.15f, -0.25f), kRed);
    EXPECT_COLOR(s.PixelAt(-0.3f, -0.25f), kBlack);
    s.node->m_fX = 0.0f;
    s.node->SetObjectColor(0x0000FF00, 1);
    s.node->m_bOverrideColor = true;
    EXPECT_COLOR(s.PixelAt(-0.25f, -0.25f), kGreen);
    s.node->SetObjectVisible("low", false);
    EXPECT_COLOR(s.PixelAt(-0.25f, -0.25f), kBlack);
    EXPECT_COLOR(s.PixelAt(0.5f, 0.5f), kRed);  // its own colour
  });
}
