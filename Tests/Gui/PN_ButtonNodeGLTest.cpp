#include "Src/Gui/PN_ButtonNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Src/Gui/PN_Button.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/GuiDocuments.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

using namespace Pannato;

namespace {

// Within a few steps per channel: the looks go through JPEG.
bool NearColor(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 4) return false;
  }
  return true;
}

int Brightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

// A sprite button 0.6 x 0.15 at the origin under the menu camera.
struct SButtonScene {
  SButtonScene() {
    CButtonNode::Create(button);
    node = button.m_pButtonNode;
    node->m_fWidth = 0.6f;
    node->m_fHeight = 0.15f;
    button.AddToScene(scene, "Default");
  }
  CBackBufferPixels Frame() { return DrawSceneFrame(scene); }
  float ScreenX(float x) {
    Vector4 screen;
    GetCurrentCamera()->Apply();
    ProjectToScreen(Vector3{x, 0, 0, 0}, &screen);
    return screen.x;
  }

  CMenuCamera camera;
  CGuiDocuments docs;
  Kestrom::CSceneManager scene;
  CButton button;  // goes first, taking its node out of the scene
  CButtonNode* node;
};

}  // namespace

TEST(ButtonNodeGL, TheCentreShowsEachLooksFill) {
  RunRenderEngine([] {
    SButtonScene s;
    const uint32_t kFills[] = {0xFF000000 | Rgb(SButtonColours::kIdle), 0xFF000000 | Rgb(SButtonColours::kInactive),
                               0xFF000000 | Rgb(SButtonColours::kOver), 0xFF000000 | Rgb(SButtonColours::kPressed)};
    for (int32_t look = 0; look < CButtonNode::kLookCount; ++look) {
      s.node->SetLook(look);
      s.node->m_fScaleX = s.node->m_fScaleY = 1.0f;
      const uint32_t centre = s.Frame().At2D(2048, 2048);
      EXPECT_PRED2(NearColor, centre, kFills[look]) << look;
    }
  });
}

TEST(ButtonNodeGL, TheEndsAreDarkOnTheirOuterSides) {
  RunRenderEngine([] {
    SButtonScene s;
    s.node->SetLook(CButton::LOOK_IDLE);
    const CBackBufferPixels pixels = s.Frame();
    // The left end spans -0.3..-0.225, the right one 0.225..0.3.
    const uint32_t leftOuter = pixels.At2D(s.ScreenX(-0.29f), 2048), leftInner = pixels.At2D(s.ScreenX(-0.235f), 2048);
    const uint32_t rightOuter = pixels.At2D(s.ScreenX(0.29f), 2048), rightInner = pixels.At2D(s.ScreenX(0.235f), 2048);
    EXPECT_LT(Brightness(leftOuter) + 30, Brightness(leftInner));
    EXPECT_LT(Brightness(rightOuter) + 30, Brightness(rightInner));
    EXPECT_EQ(pixels.At2D(s.ScreenX(0.32f), 2048) & 0xFFFFFF, 0u);  // nothing beyond the ends
  });
}

// Hovered, the button swells and comes back to its own size, whatever the frame rate: a step
// past the swell's end leaves it no smaller than its neighbours.
TEST(ButtonNodeGL, TheHoverSwellEndsAtTheButtonsOwnSize) {
  RunRenderEngine([] {
    SButtonScene s;
    for (float step : {0.1f, 1.0f / 60.0f, 0.12f}) {
      s.node->SetLook(CButton::LOOK_OVER);
      float largest = 0.0f;
      for (int frame = 0; frame < 100; ++frame) {
        s.node->Update(step);
        largest = std::max(largest, s.node->m_fScaleX);
      }
      EXPECT_GT(largest, 1.0f) << step;
      EXPECT_FLOAT_EQ(s.node->m_fScaleX, 1.0f) << step;
      EXPECT_FLOAT_EQ(s.node->m_fScaleY, 1.0f) << step;
    }
  });
}
