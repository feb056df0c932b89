/*
 * Runs the renderer inside RunRenderEngine and checks how draw state is handled. It tests how
 * primitive kinds become device primitive counts, when shaders and shader constants are sent
 * again, and how long quad runs are split, counting calls through a wrapping device. It reads the
 * back buffer to check that textures, render targets, blending, the transparency factor and
 * back-buffer copies give the right colours the right way up. The helpers fill and test the four
 * quarters of the virtual screen, which spans 1792 to 2304 on both axes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Support/PixelColours.h"
#include "Support/CountingDevice.h"
#include "Support/RenderEngine.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

using namespace Platform::Gfx;

namespace {

// Puts a counting device in front of the engine's for its life.
class CCountedDevice {
 public:
  // Both members read g_pDevice before the constructor body replaces it, so the counting device
  // wraps the engine's device. The destructor puts that device back, so the counts cover only
  // draws made within this object's scope.
  CCountedDevice() : m_Counting(g_pDevice), m_pReal(g_pDevice) { g_pDevice = &m_Counting; }
  ~CCountedDevice() { g_pDevice = m_pReal; }
  TestSupport::CountingDevice* operator->() { return &m_Counting; }

 private:
  TestSupport::CountingDevice m_Counting;
  Device* m_pReal;
};

// A quad over the whole virtual screen.
void DrawQuad(uint32_t color = 0xFFFFFFFF) {
  // The corners run clockwise from top-left over the whole virtual screen, with texture corners
  // from 0 to 1.
  const SDeviceVertex quad[4] = {{1792, 1792, 0, color, 0, 0},
                                 {2304, 1792, 0, color, 1, 0},
                                 {2304, 2304, 0, color, 1, 1},
                                 {1792, 2304, 0, color, 0, 1}};
  DrawUserPrimitives(quad, PRIMITIVE_QUADS, 4);
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// 4 x 2 opaque texels of distinct colours; their A8R8G8B8 values.
SRgbaImage Grid(std::vector<uint32_t>& colors) {
  SRgbaImage image(4, 2);
  for (int i = 0; i < 8; ++i) {
    uint8_t* t = image.rgba.data() + i * 4;
    // Bytes are written red, green, blue, alpha and packed as A8R8G8B8: texel 1, with red 30,
    // green 235 and blue 200, packs to 0xFF1EEBC8.
    t[0] = uint8_t(30 * i), t[1] = uint8_t(255 - 20 * i), t[2] = uint8_t(i % 2 ? 200 : 40), t[3] = 255;
    colors.push_back(0xFF000000u | t[0] << 16 | t[1] << 8 | t[2]);
  }
  return image;
}

// The untextured colour of a 2D batch quad over a rectangle of the virtual screen.
void FillRect(float left, float top, float right, float bottom, uint8_t red, uint8_t green, uint8_t blue) {
  TriBatch2D_Begin(nullptr);
  // The batch doubles each colour byte, so callers pass half the colour they want, and alpha 128
  // becomes fully opaque.
  TriBatch2D_AddQuadFlat(red, green, blue, 128, {left, top}, {left, bottom}, {right, bottom}, {right, top});
  TriBatch2D_End();
}

// A rectangle of the virtual screen.
struct SArea {
  float left, top, right, bottom;
};

const SArea kWholeScreen = {1792, 1792, 2304, 2304};

// Each quarter its own colour, in reading order: red, green, blue, yellow.
const uint32_t kQuarterColors[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

SArea Quarter(const SArea& area, int quarter) {
  const float midX = (area.left + area.right) / 2, midY = (area.top + area.bottom) / 2;
  // Bit 0 of the quarter picks the right half and bit 1 the bottom half, so quarters 0 to 3 are
  // top-left, top-right, bottom-left and bottom-right.
  return {quarter % 2 ? midX : area.left, quarter / 2 ? midY : area.top, quarter % 2 ? area.right : midX,
          quarter / 2 ? area.bottom : midY};
}

void FillQuarters() {
  for (int quarter = 0; quarter < 4; ++quarter) {
    const SArea area = Quarter(kWholeScreen, quarter);
    const uint32_t color = kQuarterColors[quarter];
    // Each channel is halved because the batch doubles it again.
    FillRect(area.left, area.top, area.right, area.bottom, uint8_t((color >> 16 & 0xFF) / 2),
             uint8_t((color >> 8 & 0xFF) / 2), uint8_t((color & 0xFF) / 2));
  }
}

// The four colours in their places within the area: the picture is the right way up.
void ExpectQuarters(const CBackBufferPixels& pixels, const SArea& area, const char* what) {
  for (int quarter = 0; quarter < 4; ++quarter) {
    const SArea part = Quarter(area, quarter);
    // Only the centre of each quarter is sampled.
    EXPECT_COLOR(pixels.At2D((part.left + part.right) / 2, (part.top + part.bottom) / 2), kQuarterColors[quarter])
        << what << ", quarter " << quarter;
  }
}

}  // namespace

TEST(RenderStates, PrepareDrawTurnsVertexCountsIntoPrimitiveCounts) {
  RunRenderEngine([] {
    const struct {
      uint32_t kind, vertices, primitives;
      PrimitiveType type;
    } kCases[] = {{PRIMITIVE_LINES, 5, 2, PT_LINELIST},           {PRIMITIVE_LINE_STRIP, 5, 4, PT_LINESTRIP},
                  {PRIMITIVE_TRIANGLES, 7, 2, PT_TRIANGLELIST},   {PRIMITIVE_TRIANGLE_STRIP, 6, 4, PT_TRIANGLESTRIP},
                  {PRIMITIVE_TRIANGLE_FAN, 6, 4, PT_TRIANGLEFAN}, {PRIMITIVE_QUADS, 8, 8, PT_TRIANGLELIST}};
    for (const auto& c : kCases) {
      uint32_t count = c.vertices;
      // PrepareDraw returns the device type and rewrites the vertex count in place: 5 line
      // vertices make 2 lines and the odd one is dropped, a 5-vertex line strip makes 4 segments,
      // 7 list vertices make 2 triangles, and 6 strip or fan vertices make 4 triangles.
      EXPECT_EQ(PrepareDraw(c.kind, count), c.type) << c.kind;
      EXPECT_EQ(count, c.primitives) << c.kind;
    }
    // Quad 2 of the index table.
    const uint16_t kQuad2[6] = {8, 9, 10, 10, 11, 8};
    // Quad q takes vertices 4q to 4q + 3 as triangles (0, 1, 2) and (2, 3, 0), and its six indices
    // begin at 6q, so quad 2 begins at entry 12.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g_QuadIndices[12 + i], kQuad2[i]);
  });
}

TEST(RenderStates, TheShaderPairIsAppliedOnceForDrawsWithTheSameTexture) {
  RunRenderEngine([] {
    CTextureManager manager("");
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureRecord* texture = manager.CreateFromPixels("white", 1, 1, white, true);
    ASSERT_TRUE(RenderBegin());
    {
      CCountedDevice device;
      // Marking every state dirty makes the first draw set both shaders, so each count starts at
      // one.
      MarkAllStatesDirty();
      SetTexture(texture);
      DrawQuad();
      SetTexture(texture);
      DrawQuad();
      // Setting the same texture again does not send either shader again.
      EXPECT_EQ(device->m_nVertexShaderSets, 1u);
      EXPECT_EQ(device->m_nPixelShaderSets, 1u);
      SetTexture(nullptr);
      DrawQuad();
      // Dropping the texture makes the next draw set the pixel shader again.
      EXPECT_EQ(device->m_nPixelShaderSets, 2u);
    }
    RenderEnd();
    manager.Release(texture);
  });
}

TEST(RenderStates, A3DDrawUploadsTheTransformAgainWhenTheViewChangesA2DDrawDoesNot) {
  RunRenderEngine([] {
    ASSERT_TRUE(RenderBegin());
    CCountedDevice device;
    Set2DMode(false);
    DrawQuad();
    DrawQuad();
    // Two 3D draws with nothing changed between them upload the transform once.
    EXPECT_EQ(device->m_nConstantUploads, 1u);
    SetViewMatrix(Matrix4::Scale(0.5f));
    DrawQuad();
    // A new view matrix makes the next 3D draw upload again.
    EXPECT_EQ(device->m_nConstantUploads, 2u);
    Set2DMode(true);
    DrawQuad();
    // Entering 2D mode uploads its own matrix once, and later view changes don't cause another
    // upload.
    EXPECT_EQ(device->m_nConstantUploads, 3u);
    SetViewMatrix(Matrix4::Scale(0.25f));
    DrawQuad();
    EXPECT_EQ(device->m_nConstantUploads, 3u);
    RenderEnd();
  });
}

TEST(RenderStates, QuadRunsLongerThanTheIndexTableAreDrawnInPieces) {
  RunRenderEngine([] {
    const uint32_t kQuads = 12000;
    // 12000 quads are 48000 vertices; the indexed draws split them into two pieces whose triangle
    // counts add up to 24000.
    std::vector<SDeviceVertex> vertices(kQuads * 4, SDeviceVertex{2000, 2000, 0, 0xFFFFFFFF, 0, 0});
    ASSERT_TRUE(RenderBegin());
    CCountedDevice device;
    SetTexture(nullptr);
    DrawUserPrimitives(vertices.data(), PRIMITIVE_QUADS, kQuads * 4);
    EXPECT_EQ(device->m_nIndexedUserDraws, 2u);
    EXPECT_EQ(device->m_nIndexedPrimitiveTotal, kQuads * 2);
    RenderEnd();
  });
}

TEST(RenderStates, AFullScreenMptTextureReadsBackItsTexels) {
  RunRenderEngine([] {
    CVfsFolder folder;
    std::vector<uint32_t> colors;
    folder.Add("Textures/grid.MPT", Bytes(WriteMPT(Grid(colors))));
    folder.Mount(false);
    CTextureManager manager("Textures\\");
    TextureRecord* texture = manager.Load("grid.MPT");
    ASSERT_TRUE(RenderBegin());
    DrawFullScreenTexture(texture, 0, 0, 1, 1);
    const CBackBufferPixels pixels;
    RenderEnd();
    for (int i = 0; i < 8; ++i) {
      // The 4 × 2 texels cover 128 × 256 units each on the 512-square screen, and texel i is
      // sampled at the centre of column i % 4, row i / 4.
      EXPECT_COLOR(pixels.At2D(1792 + 128 * (i % 4) + 64, 1792 + 256 * (i / 4) + 128), colors[i]) << "texel " << i;
    }
    manager.Release(texture);
  });
}

TEST(RenderStates, TheFullScreenQuadDrawsOpaqueWithBlendingOnAndLeavesAlphaAsStoredForTheNextDraw) {
  RunRenderEngine([] {
    CTextureManager manager("");
    const uint8_t red[4] = {0, 0, 255, 255};  // blue, green, red, alpha
    TextureRecord* texture = manager.CreateFromPixels("red", 1, 1, red, true);
    ASSERT_TRUE(RenderBegin());
    // Half intensity 128 doubles to full blue across the screen.
    FillRect(1792, 1792, 2304, 2304, 0, 0, 128);
    BlendOn();
    BlendAlpha();
    // The full-screen quad replaces the blue with its red even though alpha blending is on.
    DrawFullScreenTexture(texture, 0, 0, 1, 1);
    // Green at alpha 64 over the right half: half green, half red.
    TriBatch2D_Begin(nullptr);
    TriBatch2D_AddQuadFlat(0, 128, 0, 64, {2048, 1792}, {2048, 2304}, {2304, 2304}, {2304, 1792});
    TriBatch2D_End();
    BlendOff();
    const CBackBufferPixels pixels;
    RenderEnd();
    EXPECT_COLOR(pixels.At2D(1920, 2048) & 0xFFFFFF, 0xFF0000u);
    // Alpha 64 doubles to 128, about one half, so red 255 falls to 0x7F and green 128, doubled to
    // 255, adds 0x80.
    EXPECT_COLOR(pixels.At2D(2176, 2048) & 0xFFFFFF, 0x7F8000u);
    manager.Release(texture);
  });
}

TEST(RenderStates, ARenderTargetDrawnIntoDrawsOnTheBackBufferTheRightWayUp) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* target = manager.CreateRenderTarget("target", 64, 32);
    EXPECT_EQ(target->m_nKind, uint32_t{TEXTURE_KIND_RENDER_TARGET});
    // Creating the same name again returns the first record even with a different size, and the
    // target is released once for each creation at the end.
    EXPECT_EQ(manager.CreateRenderTarget("target", 8, 8), target);
    Surface* level = nullptr;
    Surface* backBuffer = nullptr;
    // Both surfaces are released at the end of the test.
    ASSERT_EQ(target->GetTexture()->GetSurfaceLevel(0, &level), Result::Ok);
    ASSERT_EQ(g_pDevice->GetRenderTarget(0, &backBuffer), Result::Ok);
    ASSERT_TRUE(RenderBegin());
    // The quarters are drawn into the texture's top level, then the texture is drawn back; they
    // must land in the same places, so nothing is flipped on the way.
    g_pDevice->SetRenderTarget(0, level);
    FillQuarters();
    g_pDevice->SetRenderTarget(0, backBuffer);
    DrawFullScreenTexture(target, 0, 0, 1, 1);
    const CBackBufferPixels pixels;
    RenderEnd();
    ExpectQuarters(pixels, kWholeScreen, "the target");
    level->Release();
    backBuffer->Release();
    manager.Release(target);
    manager.Release(target);
  });
}

TEST(RenderStates, ARedirectedTargetReadsBackTopRowFirstAndTheBackBufferAndViewportComeBack) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* target = manager.CreateRenderTarget("target", 32, 16);
    ASSERT_TRUE(RenderBegin());
    FillRect(1792, 1792, 2304, 2304, 0, 0, 128);
    SetViewport512(0, 256, 0, 512);  // the left half
    // Redirection records the back buffer and viewport and sets the viewport to the target's own
    // 32 pixel width.
    SSavedRenderTarget saved = RedirectRenderTarget(target);
    Viewport viewport{};
    g_pDevice->GetViewport(&viewport);
    EXPECT_EQ(viewport.m_nWidth, 32u);
    FillQuarters();
    std::vector<uint32_t> texels(32 * 16);
    // The readback fills 32 × 16 texels with the top row first.
    ASSERT_TRUE(ReadRenderTargetPixels(target, texels.data()));
    RestoreRenderTarget(saved);
    // Restoring hands the recorded surface back and clears it from saved.
    EXPECT_EQ(saved.m_pSurface, nullptr);
    // The restored viewport covers the left half only, so the right half keeps the blue from
    // before the redirection.
    FillRect(1792, 1792, 2304, 2304, 0, 128, 0);  // green over the left half only
    const CBackBufferPixels pixels;
    RenderEnd();
    // One texel is taken near each corner of the 32 × 16 target.
    const int corners[4][2] = {{4, 2}, {28, 2}, {4, 14}, {28, 14}};
    for (int quarter = 0; quarter < 4; ++quarter) {
      EXPECT_COLOR(texels[corners[quarter][1] * 32 + corners[quarter][0]], kQuarterColors[quarter])
          << "quarter " << quarter;
    }
    EXPECT_COLOR(pixels.At2D(1900, 2048), 0xFF00FF00u);
    EXPECT_COLOR(pixels.At2D(2200, 2048), 0xFF0000FFu);
    manager.Release(target);
  });
}

TEST(RenderStates, TheTransparencyFactorScalesTheAlphaOfBatchesAndOfTheFullScreenQuad) {
  RunRenderEngine([] {
    CTextureManager manager("");
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureRecord* texture = manager.CreateFromPixels("white", 1, 1, white, true);
    ASSERT_TRUE(RenderBegin());
    FillRect(1792, 1792, 2304, 2304, 0, 0, 0);
    BlendOn();
    BlendAlpha();
    // The factor multiplies batch alpha, so the gray quad's alpha of 128, doubled to 255, acts as
    // one half.
    SetTransparencyFactor(0.5f);
    EXPECT_EQ(GetTransparencyFactor(), 0.5f);
    FillRect(1792, 1792, 2048, 2304, 128, 128, 128);
    DrawFullScreenTexture(texture, 0, 0, 1, 1);  // halves what is there again
    SetTransparencyFactor(1);
    FillRect(2176, 1792, 2304, 2304, 128, 128, 128);
    BlendOff();
    const CBackBufferPixels pixels;
    RenderEnd();
    EXPECT_COLOR(pixels.At2D(1900, 2048) & 0xFFFFFF, 0xBFBFBFu);  // 0x80, then halfway to white
    // The middle strip, 2048 to 2176, got only the halved white quad over black, which gives 0x80.
    EXPECT_COLOR(pixels.At2D(2100, 2048) & 0xFFFFFF, 0x808080u);
    // With the factor back at 1, the right strip is drawn as opaque white.
    EXPECT_COLOR(pixels.At2D(2240, 2048) & 0xFFFFFF, 0xFFFFFFu);
    manager.Release(texture);
  });
}

// The whole back buffer copied, then its middle copied into the copy's bottom-right quarter.
TEST(RenderStates, BackBufferCopiesTakeTheRightRectangleTheRightWayUp) {
  RunRenderEngine([] {
    CTextureManager manager("");
    TextureRecord* copy = manager.CreateRenderTarget("copy", 32, 32);
    ASSERT_TRUE(RenderBegin());
    FillQuarters();
    // The whole back buffer goes into the whole texture, given as the rectangle 0 to 1.
    CopyWholeBackBufferToTexture(copy, {0, 0, 1, 1});
    g_pDevice->Clear(CLEAR_TARGET, 0xFF000000, 0, 0);
    DrawFullScreenTexture(copy, 0, 0, 1, 1);
    const CBackBufferPixels whole;
    FillQuarters();
    // The middle of the screen, 0.25 to 0.75, goes into the copy's bottom-right quarter; that
    // middle holds all four colours around the screen centre.
    CopyBackBufferToTexture(copy, {0.5f, 0.5f, 1, 1}, {0.25f, 0.25f, 0.75f, 0.75f});
    g_pDevice->Clear(CLEAR_TARGET, 0xFF000000, 0, 0);
    DrawFullScreenTexture(copy, 0, 0, 1, 1);
    const CBackBufferPixels part;
    RenderEnd();
    ExpectQuarters(whole, kWholeScreen, "the whole copy");
    // The other three quarters still hold the first, whole copy.
    for (int quarter = 0; quarter < 3; ++quarter) {
      const SArea area = Quarter(kWholeScreen, quarter);
      EXPECT_COLOR(part.At2D((area.left + area.right) / 2, (area.top + area.bottom) / 2), kQuarterColors[quarter])
          << "untouched quarter " << quarter;
    }
    ExpectQuarters(part, Quarter(kWholeScreen, 3), "the middle in the bottom-right quarter");
    manager.Release(copy);
  });
}

TEST(RenderStates, AVertexBufferIsDrawnAsATriangleList) {
  RunRenderEngine([] {
    const uint32_t kGreen = 0xFF00FF00;
    const SDeviceVertex triangles[7] = {{1792, 1792, 0, kGreen, 0, 0},
                                        {2304, 1792, 0, kGreen, 0, 0},
                                        {2304, 2304, 0, kGreen, 0, 0},
                                        {1792, 1792, 0, kGreen, 0, 0},
                                        {2304, 2304, 0, kGreen, 0, 0},
                                        {1792, 2304, 0, kGreen, 0, 0},
                                        {0, 0, 0, 0, 0, 0}};
    CResource_VertexBuffer* buffer = CreateVertexBufferResource(triangles, 0, sizeof(triangles));
    ASSERT_TRUE(RenderBegin());
    CCountedDevice device;
    SetTexture(nullptr);
    Set2DMode(true);
    // Seven vertices drawn as a list make two triangles, and the all-zero seventh vertex is left
    // over.
    DrawVertexBuffer(buffer, 7);
    EXPECT_EQ(device->m_eLastPrimitiveType, PT_TRIANGLELIST);
    EXPECT_EQ(device->m_nLastPrimitiveCount, 2u);
    const CBackBufferPixels pixels;
    RenderEnd();
    // Each point sits inside one of the triangles on either side of the top-left to bottom-right
    // diagonal.
    EXPECT_COLOR(pixels.At2D(1800, 2290), kGreen);
    EXPECT_COLOR(pixels.At2D(2290, 1800), kGreen);
    DeleteDeviceResource(buffer);
  });
}

TEST(RenderStates, FramesAreCountedAndSkippedWhileRenderingIsDisabled) {
  RunRenderEngine([] {
    const uint32_t frames = g_RenderStates.m_nFrameCounter;
    ASSERT_TRUE(RenderBegin());
    EXPECT_TRUE(g_RenderStates.m_bInFrame);
    RenderEnd();
    EXPECT_FALSE(g_RenderStates.m_bInFrame);
    EXPECT_EQ(g_RenderStates.m_nFrameCounter, frames + 1);
    // While rendering is disabled, RenderBegin fails and the frame counter stays put.
    g_RenderStates.m_nRenderingDisabled = 1;
    EXPECT_FALSE(RenderBegin());
    EXPECT_EQ(g_RenderStates.m_nFrameCounter, frames + 1);
    g_RenderStates.m_nRenderingDisabled = 0;
  });
}
