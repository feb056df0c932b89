/*
 * Draws frames through the engine's batch drawing functions inside RunRenderEngine and checks the
 * back-buffer pixels they produce. 2D positions are virtual-screen coordinates, with 1792 to 2304
 * spanning the whole screen, and At2D reads pixels at those coordinates. Colour bytes of 128 leave
 * a texture unchanged. Each test makes its textures in a local CTextureManager and releases them
 * before returning. The outline test runs without the engine, because its recording font only logs
 * the calls the effect makes.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CFontFX.h"
#include "Fulcra/Render/CGPTri2D.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/CTriangle3D.h"
#include "Fulcra/Render/LineBatch.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/Sprite2D.h"
#include "Support/PixelColours.h"
#include "Support/RenderEngine.h"

using namespace Platform::Gfx;

namespace {

const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
// Any pixel still 0 was never drawn.
const uint32_t kCleared = 0;  // what the frame starts as

// A texture of BGRA texels in one row.
TextureRecord* Row(CTextureManager& manager, const char* name, std::vector<uint32_t> texels) {
  // The 32-bit texels are passed as bytes, so on a little-endian machine 0xFFC86432 is stored as
  // blue, green, red, alpha.
  return manager.CreateFromPixels(name, static_cast<int32_t>(texels.size()), 1,
                                  reinterpret_cast<const uint8_t*>(texels.data()), true);
}

// Draws one frame with the body and gives its back buffer.
template <typename Draw>
CBackBufferPixels DrawFrame(Draw draw) {
  // A failed RenderBegin is recorded as a test failure, but the body still runs.
  EXPECT_TRUE(RenderBegin());
  draw();
  // The pixels are captured after the body has drawn and before RenderEnd.
  CBackBufferPixels pixels;
  RenderEnd();
  return pixels;
}

// The whole virtual screen, with texture u running 0..uSpan from left to right.
void AddScreenQuadUV(float uSpan) {
  const float kCorners[6][3] = {{1792, 1792, 0}, {2304, 1792, 1}, {2304, 2304, 1},
                                {1792, 1792, 0}, {2304, 2304, 1}, {1792, 2304, 0}};
  for (const auto& c : kCorners) TriBatch2D_AddVertexUV(128, c[2] * uSpan, 0.5f, c[0], c[1]);
}

// Records what the outline effect asks of its font.
class CRecordingFont : public IOutlineFont {
 public:
  void SetPosition(float x, float y) override {
    // The positions are truncated to whole numbers in the log.
    m_Calls.push_back("at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  void SetColor4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override {
    m_Calls.push_back("colour " + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) + "," +
                      std::to_string(alpha));
  }
  void Printf(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    char text[64];
    // Text is cut to 63 characters.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    m_Calls.push_back(std::string("print ") + text);
  }
  std::vector<std::string> m_Calls;
};

}  // namespace

TEST(TriBatch2D, Colour128DrawsTheTextureUnchangedAnd64AtHalfIntensity) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* texture = Row(manager, "tone", {0xFFC86432});
    const CBackBufferPixels pixels = DrawFrame([&] {
      TriBatch2D_Begin(texture);
      TriBatch2D_AddQuad(128, 128, 128, 128, {1792, 1792}, {1792, 2304}, {2048, 2304}, {2048, 1792});
      // Each halving takes 0xC8 to 0x64, 0x64 to 0x32 and 0x32 to 0x19, while alpha 128 keeps the
      // texel's 0xFF.
      TriBatch2D_AddQuad(64, 64, 64, 128, {2048, 1792}, {2048, 2304}, {2304, 2304}, {2304, 1792});
      TriBatch2D_End();
    });
    EXPECT_COLOR(pixels.At2D(1920, 2048), 0xFFC86432u);
    EXPECT_COLOR(pixels.At2D(2176, 2048), 0xFF643219u);
    manager.Release(texture);
  });
}

TEST(TriBatch2D, AlphaIsTakenAsStoredSo64BlendsHalfAnd128IsOpaque) {
  RunRenderEngine([] {
    const struct {
      uint8_t alpha;
      uint32_t rgb;  // red over blue
    } kCases[] = {{128, 0xFF0000}, {64, 0x80007F}, {0, 0x0000FF}};
    for (const auto& c : kCases) {
      const CBackBufferPixels pixels = DrawFrame([&] {
        TriBatch2D_Begin(nullptr);
        TriBatch2D_AddQuadFlat(0, 0, 128, 128, {1792, 1792}, {1792, 2304}, {2304, 2304}, {2304, 1792});
        // Blending is switched on after the quads are added but before TriBatch2D_End, and the
        // expected mixes show that it applies. At alpha 64 this gives red 0x80 and blue 0x7F.
        TriBatch2D_AddQuadFlat(128, 0, 0, c.alpha, {1792, 1792}, {1792, 2304}, {2304, 2304}, {2304, 1792});
        BlendOn();
        BlendAlpha();
        TriBatch2D_End();
        BlendOff();
      });
      // Only the colour bytes are compared, so the alpha that blending leaves doesn't matter.
      EXPECT_COLOR(pixels.At2D(2048, 2048) & 0xFFFFFF, c.rgb) << "alpha " << int(c.alpha);
    }
  });
}

TEST(TriBatch2D, ClampWrapAndMirrorSampleBeyondTheTextureDifferently) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* texture = Row(manager, "red-green", {kRed, kGreen});
    const struct {
      uint32_t mode;
      uint32_t quarters[4];  // u = 0.25, 0.75, 1.25, 1.75
    } kCases[] = {{ADDRESS_CLAMP, {kRed, kGreen, kGreen, kGreen}},
                  {ADDRESS_WRAP, {kRed, kGreen, kRed, kGreen}},
                  {ADDRESS_MIRROR, {kRed, kGreen, kGreen, kRed}}};
    for (const auto& c : kCases) {
      g_nSpriteAddressU = c.mode;
      const CBackBufferPixels pixels = DrawFrame([&] {
        TriBatch2D_Begin(texture);
        AddScreenQuadUV(2);
        TriBatch2D_End();
      });
      for (int q = 0; q < 4; ++q)
        EXPECT_COLOR(pixels.At2D(1792 + 64 + 128 * q, 2048), c.quarters[q]) << "mode " << c.mode << " quarter " << q;
    }
    // The address mode is a global, so it is put back to clamp for later tests.
    ResetSpriteAddressModes();
    EXPECT_EQ(g_nSpriteAddressU, uint32_t{ADDRESS_CLAMP});
    manager.Release(texture);
  });
}

TEST(Sprite2D, SpritesDrawTheTextureTheyAreRedirectedTo) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* shown = Row(manager, "shown", {kRed});
    TextureRecord* instead = Row(manager, "instead", {kBlue});
    SetTextureRedirect(shown, instead);
    const CBackBufferPixels pixels = DrawFrame([&] {
      DrawSpriteRect(shown, 1792, 1792, 256, 512, 128, 128, 128, 128);
      SSpriteSampling wrap = {};
      wrap.m_bWrapU = 1;
      // The redirect is cleared between the two sprites of one frame. The expected colours show
      // that it applies to the first sprite and not to the second.
      SetTextureRedirect(shown, nullptr);
      DrawSpriteQuad(shown, wrap, 2048, 1792, 0, 0, 2304, 2304, 3, 1, 64, 128, 128, 128);
    });
    EXPECT_COLOR(pixels.At2D(1920, 2048), kBlue);
    // The second sprite's red is at half intensity, 0x80.
    EXPECT_COLOR(pixels.At2D(2176, 2048), 0xFF800000u);
    for (TextureRecord* record : {shown, instead}) manager.Release(record);
  });
}

TEST(Sprite2D, PointPairsDrawQuadsInThePointsOwnColour) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* white = Row(manager, "white", {0xFFFFFFFF});
    const CBackBufferPixels pixels = DrawFrame([&] {
      BlendOff();
      Sprite2D_Begin(white);
      Sprite2D_AddRect({1792, 1792}, {2048, 2048});
      Sprite2D_AddRect({2048, 2048}, {2304, 2304});
      Sprite2D_End();
    });
    // Each point carries the bytes 8, 75, 32, 64 (blue, green, red, alpha): doubled, half alpha.
    EXPECT_COLOR(pixels.At2D(1920, 1920), 0x80409610u);
    EXPECT_COLOR(pixels.At2D(2176, 2176), 0x80409610u);
    // The top-right quarter lies in neither rectangle.
    EXPECT_COLOR(pixels.At2D(2176, 1920), kCleared);
    // Sprite2D_End leaves the 2D state flag clear.
    EXPECT_FALSE(g_RenderStates.m_b2DStateChanged);
    manager.Release(white);
  });
}

TEST(TriBatch3D, QuadsGoThroughTheWorldViewProjection) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* green = Row(manager, "green", {kGreen});
    MatrixDefaults();
    SetWorldMatrix(Matrix4::Scale(0.5f));  // the quad covers the middle of the screen
    const CBackBufferPixels pixels = DrawFrame([&] {
      TriBatch3D_Begin(green);
      TriBatch3D_AddQuad({-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1});
      TriBatch3D_End();
    });
    EXPECT_COLOR(pixels.At2D(2048, 2048), kGreen);
    // A point near the top-left corner lies outside the scaled quad.
    EXPECT_COLOR(pixels.At2D(1800, 1800), kCleared);
    // The 3D batch leaves the renderer out of 2D mode.
    EXPECT_FALSE(g_RenderStates.m_b2DMode);
    manager.Release(green);
  });
}

TEST(LineBatch, LinesAreDrawnInTheirColourThroughTheTransform) {
  RunRenderEngine([] {
    MatrixDefaults();
    const CBackBufferPixels pixels = DrawFrame([] {
      LineBatch_AddLine({-1, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, 128, 0, 0, 128);
      // The first line is drawn by the flush, and the second by DrawLine3D on its own.
      LineBatch_Flush();
      DrawLine3D({-1, -0.5f, 0.5f}, {1, -0.5f, 0.5f}, {0, 0, 128, 128}, {0, 0, 128, 128});
    });
    // y = 0.5 in clip space is a quarter down the screen, -0.5 three quarters.
    auto rowHas = [&](int middle, uint32_t color) {
      // Five rows around the expected row are searched, since a one-pixel line may land a row
      // away.
      for (int y = middle - 2; y <= middle + 2; ++y) {
        if (SameColor(pixels.At(g_Display.m_nClientWidth / 2, y), color)) return true;
      }
      return false;
    };
    EXPECT_TRUE(rowHas(g_Display.m_nClientHeight / 4, kRed));
    EXPECT_TRUE(rowHas(g_Display.m_nClientHeight * 3 / 4, kBlue));
    // Nothing is left waiting in the line batch afterwards.
    EXPECT_EQ(g_Lines.GetCount(), 0u);
  });
}

TEST(CGPTri2D, DrawsItsTrianglesWhileItsFlagIsSet) {
  RunRenderEngine([] {
    const SDeviceVertex triangle[3] = {
        {1792, 1792, 0, kBlue, 0, 0}, {2304, 1792, 0, kBlue, 0, 0}, {1792, 2304, 0, kBlue, 0, 0}};
    CGPTri2D primitive(triangle, 3, nullptr);
    EXPECT_COLOR(DrawFrame([&] { primitive.Draw(); }).At2D(1850, 1850), kBlue);
    primitive.m_bDraw = false;
    // With the flag cleared, Draw leaves the frame as it was cleared.
    EXPECT_COLOR(DrawFrame([&] { primitive.Draw(); }).At2D(1850, 1850), kCleared);
  });
}

TEST(CFontFX, TheGradientQuadShadesFromRedToBlue) {
  RunRenderEngine([] {
    CFontFX effect(new CRecordingFont, 0, 0, 1, {0, 0, 0, 128});
    const CBackBufferPixels pixels = DrawFrame([&] {
      effect.GradientQuad({1792, 1792}, {2304, 1792}, {2304, 2304}, {1792, 2304});
    });
    // The top-centre pixel is red, and the bottom-left pixel is blue.
    EXPECT_COLOR(pixels.At(g_Display.m_nClientWidth / 2, 0), 0xFFFF0000u);
    EXPECT_COLOR(pixels.At(2, g_Display.m_nClientHeight - 1), 0xFF0000FFu);
  });
}

TEST(CFontFX, TheOutlinePrintsFourTimesAroundThePointThenGoesHome) {
  CRecordingFont* font = new CRecordingFont;
  CFontFX effect(font, 100, 200, 3, {1, 2, 3, 4});
  effect.Outline("Hi", 50, 60);
  const std::vector<std::string> expected = {"colour 1,2,3,4", "at 44,57", "print Hi", "at 56,57", "print Hi",
                                             "at 44,63",       "print Hi", "at 56,63", "print Hi", "at 100,200"};
  EXPECT_EQ(font->m_Calls, expected);
}

TEST(SetViewport512, TheViewportIsGivenIn512thsOfTheBackBuffer) {
  RunRenderEngine([] {
    const struct {
      int32_t left, right, top, bottom;
      uint32_t x, y, width, height;
    } kCases[] = {
        {0, 512, 0, 512, 0, 0, 1024, 768}, {256, 512, 0, 512, 512, 0, 512, 768}, {0, 511, 0, 511, 0, 0, 1022, 766}};
    ASSERT_EQ(g_Display.m_nClientWidth, 1024);
    ASSERT_EQ(g_Display.m_nClientHeight, 768);
    for (const auto& c : kCases) {
      SetViewport512(c.left, c.right, c.top, c.bottom);
      Viewport viewport = {};
      // The viewport is read back from the device, not from the engine's own record.
      g_pDevice->GetViewport(&viewport);
      EXPECT_EQ(viewport.m_nX, c.x);
      EXPECT_EQ(viewport.m_nY, c.y);
      EXPECT_EQ(viewport.m_nWidth, c.width);
      EXPECT_EQ(viewport.m_nHeight, c.height);
    }
  });
}
