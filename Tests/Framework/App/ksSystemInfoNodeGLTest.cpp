/*
 * Tests how the system message node draws inside a running render module, using the demo content's
 * "System" font and panel textures. WithMessageScene starts the asset and render modules over
 * loose content, hands the body a fixture holding the render module and its node, and stops both
 * modules in reverse order. Draw renders one frame: a flat quad over the square from 1792 to 2304
 * on both axes, centred on kCentre, then the scene, and returns the back buffer. BoxTop shows a
 * given message by itself and measures its box. The tests check that the creation text is never
 * drawn, that the box grows in height but not in width, and that the warning panel appears and
 * lights only the warned players.
 */
#include "Framework/App/ksSystemInfoNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Support/BuiltContent.h"
#include "Support/RenderEngine.h"

using namespace Kestrom;

namespace {

const uint32_t kWhiteText = 0xFFFFFF;
const float kCentre = 2048.0f;

// Drops the top byte, so pixels are compared by colour alone.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }
// Red channel above 150 with the green channel below 120, taken from the byte positions these
// shifts use.
bool IsRed(uint32_t pixel) { return ((pixel >> 16) & 0xFF) > 150 && ((pixel >> 8) & 0xFF) < 120; }

// The running render module's scene drawn over a white screen, with the demo content's
// "System" font and panel textures.
struct SMessageScene {
  // Depth test and blending are turned off, so the quad is drawn flat behind the scene. The pixels
  // are read before RenderEnd.
  CBackBufferPixels Draw() const {
    EXPECT_TRUE(RenderBegin());
    ClearScreen();
    DepthTestOff();
    BlendOff();
    TriBatch2D_Begin(nullptr);
    TriBatch2D_AddQuadFlat(128, 128, 128, 128, {1792, 1792}, {1792, 2304}, {2304, 2304}, {2304, 1792});
    TriBatch2D_End();
    m_Render.GetSceneManager()->Render();
    const CBackBufferPixels pixels;
    RenderEnd();
    return pixels;
  }

  // The message shown alone; the top of its box, found up the column left of the text.
  float BoxTop(std::initializer_list<const char*> lines) const {
    // Clears first, so earlier lines and the creation text do not add to the box. Show makes the
    // node visible.
    m_pNode->ClearMessage();
    for (const char* line : lines) m_pNode->AppendMessageLine(line);
    m_pNode->Show();
    const CBackBufferPixels pixels = Draw();
    // Climbs from the centre in half-unit steps up the column 200 units left of the text while the
    // pixel just above is black. It stops where the box ends or at 1792, the top of the quad.
    float y = kCentre;
    while (y > 1792 && Rgb(pixels.At2D(kCentre - 200, y - 0.5f)) == 0) y -= 0.5f;
    return y;
  }

  CRenderModule& m_Render;
  CSystemInfoNode* m_pNode;
};

void WithMessageScene(const std::function<void(const SMessageScene&)>& body) {
  OverBuiltContent(kBuiltLooseRoots, [&] {
    CAssetModule assets;
    assets.Start();
    {
      CRenderModule render;
      render.Start();
      // The fixture refers to the local render module, so it is valid only while body runs.
      body(SMessageScene{render, render.GetSystemInfoNode()});
      render.Stop();
    }
    assets.Stop();
  });
}

}  // namespace

// The node holds text from the moment it is created but stays hidden, so every sample every 20
// units across the centre row stays white.
TEST(SystemMessage, TheCreationTextIsNeverDrawn) {
  WithMessageScene([](const SMessageScene& fixture) {
    EXPECT_FALSE(fixture.m_pNode->GetMessage().IsEmpty());
    const CBackBufferPixels pixels = fixture.Draw();
    for (float x = kCentre - 200; x <= kCentre + 200; x += 20) EXPECT_EQ(Rgb(pixels.At2D(x, kCentre)), kWhiteText) << x;
  });
}

// The box is 412 units wide whatever the text; more lines make it taller.
TEST(SystemMessage, ItsBoxGrowsWithTheLinesAndNeverWidens) {
  // One line lights more than 10 samples in a 61 by 17 window around the centre. The one-line box
  // must reach above centre minus 10, and three lines must raise the top more than 10 units
  // higher.
  WithMessageScene([](const SMessageScene& fixture) {
    const float oneTop = fixture.BoxTop({"Saving."});
    const CBackBufferPixels saving = fixture.Draw();
    int lit = 0;
    for (float y = kCentre - 8; y <= kCentre + 8; y += 1) {
      for (float x = kCentre - 30; x <= kCentre + 30; x += 1) lit += (saving.At2D(x, y) & 0xFF) > 200;
    }
    EXPECT_GT(lit, 10) << "the text over the box";
    const float threeTop = fixture.BoxTop({"Saving.", "Please wait.", "Do not switch off."});
    EXPECT_LT(oneTop, kCentre - 10);
    EXPECT_LT(threeTop, oneTop - 10);

    std::string longLine;
    // 40 repeats give a 440-character line. The box edge must still fall between 203 and 210 units
    // from the centre on each side: black at 203 and white at 210.
    for (int i = 0; i < 40; ++i) longLine += "wide words ";
    fixture.BoxTop({longLine.c_str()});
    const CBackBufferPixels pixels = fixture.Draw();
    for (float side : {-1.0f, 1.0f}) {
      EXPECT_EQ(Rgb(pixels.At2D(kCentre + side * 203, kCentre)), 0u) << side;
      EXPECT_EQ(Rgb(pixels.At2D(kCentre + side * 210, kCentre)), kWhiteText) << side;
    }
  });
}

// With no warning kind, the panel row at y 2204 stays white from 1830 to 2270. The mask 0b0101
// warns players 0 and 2. The player slots sit 112.5 units apart around the centre, and each icon
// is sampled 12 units right of its slot and 38 below the panel row, so only the even-numbered
// players' icons must be red.
TEST(SystemMessage, TheWarningPanelDrawsOnlyWithAKindAndLightsTheWarnedPlayers) {
  WithMessageScene([](const SMessageScene& fixture) {
    fixture.m_pNode->ClearMessage();
    fixture.m_pNode->Show();
    CInputWarning& warning = *fixture.m_pNode->GetInputWarning();
    const float panelY = 2204.0f, iconY = panelY + 38;
    const CBackBufferPixels none = fixture.Draw();
    for (float x = 1830; x <= 2270; x += 20) EXPECT_EQ(Rgb(none.At2D(x, panelY)), kWhiteText) << x;

    warning.SetWarning(CInputWarning::WARNING_CONNECTION_LOST, 0b0101);
    const CBackBufferPixels warned = fixture.Draw();
    EXPECT_NE(Rgb(warned.At2D(kCentre, panelY)), kWhiteText);
    const float slots[] = {-168.75f, -56.25f, 56.25f, 168.75f};
    for (int player = 0; player < 4; ++player) {
      EXPECT_EQ(IsRed(warned.At2D(kCentre + slots[player] + 12, iconY)), player % 2 == 0) << player;
    }

    // Clear removes the warning, so the centre of the panel row turns white again.
    warning.Clear();
    EXPECT_EQ(Rgb(fixture.Draw().At2D(kCentre, panelY)), kWhiteText);
  });
}
