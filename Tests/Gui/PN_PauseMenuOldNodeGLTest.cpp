/*
 * Renders CPauseMenuOldNode through a 2D material into the back buffer and reads single pixels
 * back to check the panel frame, its span, the buttons and the text sizing. SOldPanel builds 16 x
 * 16 textures of distinct flat colours, with the corner picture split into four coloured
 * quadrants, so each sampled pixel's RGB tells which texture, and which part of the corner, drew
 * it. Each test runs inside RunRenderEngine, builds the fixture, then a node from Look, and passes
 * it to Draw before sampling with At2D. The font tests call PrintFitted directly and read the
 * font's state afterwards.
 */
#include "Src/Gui/PN_PauseMenuOldNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Framework/Scene/ks2DMaterial.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Support/PixelColours.h"
#include "Support/RenderEngine.h"
#include "Support/ResourceElements.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

// Colours are 0xAARRGGBB; the quadrant index is (y / 8) * 2 + x / 8, so 0 and 3, and 1 and 2, lie
// diagonally apart.
const uint32_t kQuadrants[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                0xFFFFFF00};  // top left, top right, bottom left, bottom right
// Each flat texture has its own colour, distinct from every quadrant, so SameRgb can tell which
// one a pixel came from.
const uint32_t kEdge = 0xFF00FFFF, kBackground = 0xFFFF00FF, kMiddle = 0xFFFFFFFF, kCap = 0xFF808000;

// Sums the red, green and blue bytes and ignores alpha, giving 0 to 765; for example, kCap
// 0xFF808000 gives 128 + 128 + 0 = 256.
int Brightness(uint32_t colour) { return int(colour >> 16 & 0xFF) + int(colour >> 8 & 0xFF) + int(colour & 0xFF); }

// The textures and the font of the panels drawn: 16 x 16 texels, the corner picture in four
// coloured quadrants, the others of one colour each.
struct SOldPanel {
  SOldPanel() {
    kit.Start();
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Gui_Resources.xml");
    std::vector<uint32_t> quadrants(16 * 16);
    for (int y = 0; y < 16; ++y) {
      // For example, texel x = 10, y = 3 takes index 0 * 2 + 1 = 1, the top-right green.
      for (int x = 0; x < 16; ++x) quadrants[size_t(y * 16 + x)] = kQuadrants[(y / 8) * 2 + x / 8];
    }
    corner = Texture("corner", quadrants);
    edge = Texture("edge", std::vector<uint32_t>(256, kEdge));
    background = Texture("background", std::vector<uint32_t>(256, kBackground));
    middle = Texture("middle", std::vector<uint32_t>(256, kMiddle));
    cap = Texture("cap", std::vector<uint32_t>(256, kCap));
  }
  ~SOldPanel() {
    // Releases through the same manager that created the textures; that member is still alive
    // here, because members are destroyed only after the destructor body runs.
    for (TextureRecord* texture : {corner, edge, background, middle, cap}) textures.Release(texture);
  }
  TextureRecord* Texture(const char* name, const std::vector<uint32_t>& texels) {
    return textures.CreateFromPixels(name, 16, 16, reinterpret_cast<const uint8_t*>(texels.data()), true);
  }
  // Without a background, a null goes in the background slot, and the first test then expects the
  // panel's inside to stay at RGB 0.
  CPauseMenuOldNode::SLook Look(float width, bool withBackground) {
    return {2048.0f,
            2048.0f,
            width,
            256.0f,
            256.0f,
            64.0f,
            32.0f,
            1.0f,
            corner,
            edge,
            withBackground ? background : nullptr,
            middle,
            cap,
            LoadedFont("default")};
  }
  // The back buffer is read after the pass ends but before RenderEnd closes the frame.
  CBackBufferPixels Draw(CPauseMenuOldNode& node) {
    EXPECT_TRUE(RenderBegin());
    ClearScreen();
    // As a 2D material draws it: over everything.
    Kestrom::C2DMaterial material("2dmat");
    // BeginPass and EndPass bracket Render, so the node draws under the 2D material's states.
    material.BeginPass(0, &node);
    node.Render();
    material.EndPass(0, &node);
    CBackBufferPixels pixels;
    RenderEnd();
    return pixels;
  }

  CMenuScreenKit kit;
  CTextureManager textures{""};
  TextureRecord* corner;
  TextureRecord* edge;
  TextureRecord* background;
  TextureRecord* middle;
  TextureRecord* cap;
};

}  // namespace

TEST(PauseMenuOldNodeGL, TheCornersEdgesAndBackgroundFrameThePanel) {
  RunRenderEngine([] {
    SOldPanel s;
    // Every coordinate below assumes this 4:3 factor; the expected spans are the look's width
    // times 0.75, for example 256 x 0.75 = 192.
    ASSERT_NEAR(1.0f / GetAspectRatio(), 0.75f, 1e-4f) << "a 4:3 display";
    // Corners 24 x 32 from (1952, 1920) to (2144, 2176); a point 3 units in from each.
    const struct {
      float outerX, outerY, innerX, innerY;
    } corners[] = {
        {1955, 1923, 1973, 1949}, {2141, 1923, 2123, 1949}, {2141, 2173, 2123, 2147}, {1955, 2173, 1973, 2147}};
    // The frame must look the same whether or not a background texture is given.
    for (bool withBackground : {false, true}) {
      CPauseMenuOldNode node("old pause", s.Look(256.0f, withBackground));
      const CBackBufferPixels pixels = s.Draw(node);
      const uint32_t outer = pixels.At2D(corners[0].outerX, corners[0].outerY);
      const uint32_t inner = pixels.At2D(corners[0].innerX, corners[0].innerY);
      // The corner picture must show two different quadrants at these two points, or the checks
      // below could not tell orientation.
      EXPECT_FALSE(SameRgb(outer, inner));
      for (const auto& c : corners) {
        // The same colour at every corner's outer point only holds if the picture is mirrored or
        // turned toward each corner, not drawn four times alike.
        EXPECT_PRED2(SameRgb, pixels.At2D(c.outerX, c.outerY), outer) << c.outerX << "," << c.outerY;
        EXPECT_PRED2(SameRgb, pixels.At2D(c.innerX, c.innerY), inner) << c.innerX << "," << c.innerY;
      }
      // Inner and outer texels lie diagonally apart in the picture.
      int outerQuadrant = -1, innerQuadrant = -1;
      for (int q = 0; q < 4; ++q) {
        if (SameRgb(outer, kQuadrants[q])) outerQuadrant = q;
        if (SameRgb(inner, kQuadrants[q])) innerQuadrant = q;
      }
      ASSERT_GE(outerQuadrant, 0);
      // 3 - q maps 0 to 3 and 1 to 2, the diagonal opposite.
      EXPECT_EQ(innerQuadrant, 3 - outerQuadrant);
      // The edges lie between the corners, each 24 or 32 across.
      for (const auto& point :
           {std::pair{2048.0f, 1925.0f}, {2048.0f, 2171.0f}, {1960.0f, 2048.0f}, {2136.0f, 2048.0f}}) {
        // For example, 1960 is 8 units right of the left side at 1952, inside the 24-wide left
        // edge, and 1925 is 5 units below the top at 1920.
        EXPECT_PRED2(SameRgb, pixels.At2D(point.first, point.second), kEdge) << point.first << "," << point.second;
      }
      // This point is 28 units in from the left, past the 24-wide edge, so it samples the
      // interior.
      EXPECT_PRED2(SameRgb, pixels.At2D(1980.0f, 2060.0f), withBackground ? kBackground : 0u);
      // 1948 is 4 units left of the panel's left side at 1952.
      EXPECT_PRED2(SameRgb, pixels.At2D(1948.0f, 2048.0f), 0u) << "nothing left of the panel";
    }
  });
}

TEST(PauseMenuOldNodeGL, APanel512WideSpans384Units) {
  RunRenderEngine([] {
    SOldPanel s;
    CPauseMenuOldNode node("old pause", s.Look(512.0f, false));
    const CBackBufferPixels pixels = s.Draw(node);
    // 512 x 0.75 = 384 gives a half-span of 192, so 190 is on the edge and 195 is outside.
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f - 190.0f, 2048.0f), kEdge);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f + 190.0f, 2048.0f), kEdge);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f - 195.0f, 2048.0f), 0u);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f + 195.0f, 2048.0f), 0u);
  });
}

TEST(PauseMenuOldNodeGL, AButtonHasItsMiddleItsCapsAndItsStatesText) {
  RunRenderEngine([] {
    SOldPanel s;
    CPauseMenuOldNode node("old pause", s.Look(256.0f, false));
    // The last argument is the state; the two buttons differ only in it and in their vertical
    // offset.
    node.Append("Resume", 0.0f, -50.0f, 0);
    node.Append("Resume", 0.0f, 50.0f, 1);
    const CBackBufferPixels pixels = s.Draw(node);
    // The bar is 192 wide, its caps 12 of it; 64 high.
    const float top = 2048.0f - 50.0f;
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f - 80.0f, top - 28.0f), kMiddle);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f - 92.0f, top - 28.0f), kCap);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f + 92.0f, top - 28.0f), kCap);
    EXPECT_PRED2(SameRgb, pixels.At2D(2048.0f - 100.0f, top), 0u) << "nothing past the caps";
    // Sums the brightness over an 81 x 21 window at each button's centre, so that the text colours
    // are compared as totals rather than per pixel.
    int light = 0, dark = 0;
    for (float x = 2048.0f - 40.0f; x <= 2048.0f + 40.0f; x += 1.0f) {
      for (float y = -10.0f; y <= 10.0f; y += 1.0f) {
        light += Brightness(pixels.At2D(x, top + y));
        dark += Brightness(pixels.At2D(x, 2048.0f + 50.0f + y));
      }
    }
    EXPECT_GT(light, dark) << "state 0 prints lighter than state 1";
  });
}

TEST(PauseMenuOldNodeGL, ATextShrinksInStepsOfTheScaleAndTheFontKeepsTheLastWrapWidth) {
  RunRenderEngine([] {
    SOldPanel s;
    CPauseMenuOldNode::SLook look = s.Look(256.0f, false);
    look.m_fTextScale = 3.0f;
    CPauseMenuOldNode node("old pause", look);
    CFont& font = *look.m_pFont;
    node.SetItemTextStyle(1);
    EXPECT_FLOAT_EQ(font.GetScale() * font.GetLineHeight(), 72.0f);
    // Starting from the 72 measured above, each step subtracts the text scale 3, and the size
    // returned is 9 after 21 steps.
    EXPECT_FLOAT_EQ(node.PrintFitted("A text far too long for any box", 2048.0f, 2048.0f, 1.0f, 1.0f), 9.0f)
        << "72, 69, ..., 12, then 9";
    EXPECT_FLOAT_EQ(font.GetScale() * font.GetLineHeight(), 72.0f) << "its size from before";
    // Flush is called so that the glyphs just printed don't carry into the drawing below.
    font.Flush();

    node.Append("Resume", 0.0f, 0.0f, 1);
    node.Append("Help", 0.0f, 70.0f, 2);
    font.SetWrapWidth(10.0f);  // sets the half-space flag
    EXPECT_TRUE(font.IsHalfSpace());
    s.Draw(node);
    EXPECT_FLOAT_EQ(font.GetScale() * font.GetLineHeight(), 72.0f);
    // 256 - 60 = 196, and 196 x 0.75 = 147.
    EXPECT_FLOAT_EQ(font.GetWrapWidth(), 0.75f * (256.0f - 60.0f));
    // Drawing must clear the half-space flag that SetWrapWidth set above.
    EXPECT_FALSE(font.IsHalfSpace());
    EXPECT_FALSE(font.IsMonospace());
  });
}

TEST(PauseMenuOldNodeGL, ACaptionWithAPercentSignPrintsAsItStands) {
  RunRenderEngine([] {
    SOldPanel s;
    CPauseMenuOldNode node("old pause", s.Look(256.0f, false));
    // This relies on LoadedFont giving the same font object to every call, so this is the font the
    // node prints with.
    CFont& font = *s.Look(256.0f, false).m_pFont;
    // Without a '%' glyph, the comparison below would not show how '%' is printed.
    ASSERT_NE(font.FindGlyph('%'), CFont::kNoGlyph);
    node.SetItemTextStyle(1);
    node.PrintFitted("1000", 2048.0f, 2048.0f, 500.0f, 100.0f);
    const uint32_t digits = font.GetBatchCount();
    font.Flush();
    node.PrintFitted("100%", 2048.0f, 2048.0f, 500.0f, 100.0f);
    // Both captions have four characters, so an equal batch count shows that '%' is printed as a
    // glyph rather than consumed as a format sign.
    EXPECT_EQ(font.GetBatchCount(), digits);
    font.Flush();
  });
}
