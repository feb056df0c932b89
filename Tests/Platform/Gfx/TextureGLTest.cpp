/*
 * Checks textures on the GL device. The tests cover filling through locks, refused creations,
 * rectangles and levels, sampler address and filter modes, and StretchRect copies from the back
 * buffer. They also cover drawing into a texture's surface and reading it back, the choice of
 * sampler stage, and fixed-function stage ops when no pixel shader is bound. SetUp binds the
 * textured pixel shader and turns depth testing off, so a full-screen quad always shows. Each test
 * keeps the texture under test in m_pTexture, so TearDown releases it even when an assertion ends
 * the test early.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using namespace TestSupport;

namespace {

class TextureGLTest : public GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    UseShaders(kTexturedPixelShader);
    ASSERT_EQ(m_pDevice->SetRenderState(RS_ZENABLE, ZB_FALSE), Result::Ok);
  }

  void TearDown() override {
    ReleaseObject(m_pTexture);
    GLDeviceTest::TearDown();
  }

  // A managed texture with the texels, row by row from the top, written through a lock.
  Texture* CreateFilled(uint32_t width, uint32_t height, const std::vector<Color>& texels) {
    Texture* texture = nullptr;
    EXPECT_EQ(m_pDevice->CreateTexture(width, height, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), Result::Ok);
    LockedRect locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), Result::Ok);
    // Managed A8R8G8B8 levels are expected to have no row padding.
    EXPECT_EQ(locked.m_nPitch, static_cast<int32_t>(width * 4));
    for (uint32_t row = 0; row < height; ++row) {
      // Source rows are packed at width texels each, while destination rows step by the lock's
      // pitch.
      std::memcpy(static_cast<uint8_t*>(locked.m_pBits) + row * locked.m_nPitch, &texels[row * width], width * 4);
    }
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    return texture;
  }

  // The texture over the whole screen, with texture coordinates 0..maxU and 0..1.
  void DrawTexture(Texture* texture, float maxU = 1.0f) {
    std::vector<Vertex> quad = Quad(-1, 1, 1, -1, kWhite);
    // Scaling U spreads the texture's range across the screen; with maxU 2 the right half samples
    // u 1..2, where the address mode decides the colour.
    for (Vertex& vertex : quad) vertex.m_fU *= maxU;
    EXPECT_EQ(m_pDevice->Clear(CLEAR_TARGET, kBlack, 1.0f, 0), Result::Ok);
    EXPECT_EQ(m_pDevice->SetTexture(0, texture), Result::Ok);
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::Ok);
  }

  Texture* m_pTexture = nullptr;
};

TEST_F(TextureGLTest, LockedWrittenTextureDrawsItsTexelsTopRowFirst) {
  m_pTexture = CreateFilled(2, 2, {kRed, kGreen, kBlue, kWhite});
  DrawTexture(m_pTexture);
  // Texel rows map top to bottom onto screen rows, so the first texel lands top-left and the last
  // bottom-right.
  ExpectPixels({{10, 10, kRed}, {50, 10, kGreen}, {10, 50, kBlue}, {50, 50, kWhite}});
}

TEST_F(TextureGLTest, RectangleLockKeepsTheRestOfTheLevel) {
  m_pTexture = CreateFilled(2, 2, {kRed, kRed, kRed, kRed});
  LockedRect locked{};
  // Left, top, right, bottom with the right and bottom edges excluded, so this covers column 1 of
  // both rows.
  const Rect right = {1, 0, 2, 2};
  ASSERT_EQ(m_pTexture->LockRect(0, &locked, &right, 0), Result::Ok);
  // m_pBits points at the rectangle's first texel and holds the level's current contents.
  EXPECT_EQ(*static_cast<uint32_t*>(locked.m_pBits), kRed) << "a lock reads what is there";
  // Stepping by the pitch puts each write in column 1 of its row, leaving column 0 red.
  for (int row = 0; row < 2; ++row) {
    *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.m_pBits) + row * locked.m_nPitch) = kGreen;
  }
  ASSERT_EQ(m_pTexture->UnlockRect(0), Result::Ok);
  DrawTexture(m_pTexture);
  ExpectPixels({{10, 50, kRed}, {50, 10, kGreen}, {50, 50, kGreen}});
}

TEST_F(TextureGLTest, LocksAndCreationsThatTheDeviceRefuses) {
  Texture* texture = nullptr;
  // Refused: a second mip level, zero width, a depth format, and a render target in the managed
  // pool.
  EXPECT_EQ(m_pDevice->CreateTexture(4, 4, 2, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->CreateTexture(0, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, FMT_D24S8, POOL_MANAGED, &texture), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->CreateTexture(4, 4, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_MANAGED, &texture),
            Result::InvalidCall);
  ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &m_pTexture), Result::Ok);
  LockedRect locked{};
  EXPECT_EQ(m_pTexture->LockRect(0, &locked, nullptr, 0), Result::InvalidCall) << "render targets don't lock";
  ReleaseObject(m_pTexture);
  m_pTexture = CreateFilled(4, 4, std::vector<Color>(16, kRed));
  const Rect outside = {2, 2, 5, 3};
  // The right edge 5 lies beyond the 4-texel width.
  EXPECT_EQ(m_pTexture->LockRect(0, &locked, &outside, 0), Result::InvalidCall);
  // Level 1 doesn't exist on a one-level texture; the unlock below is refused because no lock is
  // held.
  EXPECT_EQ(m_pTexture->LockRect(1, &locked, nullptr, 0), Result::InvalidCall);
  EXPECT_EQ(m_pTexture->UnlockRect(0), Result::InvalidCall);
}

TEST_F(TextureGLTest, AddressModesRepeatMirrorOrClamp) {
  m_pTexture = CreateFilled(2, 1, {kRed, kGreen});
  struct Case {
    TextureAddress m_eMode;
    Color m_nAtOneAndAQuarter;  // u 1.25
    Color m_nAtOneAndThreeQuarters;
  };
  // Wrap repeats red then green in 1..2, mirror reverses them, and clamp keeps the edge texel,
  // green, for every u past 1.
  const Case kCases[] = {
      {TADDRESS_WRAP, kRed, kGreen}, {TADDRESS_MIRROR, kGreen, kRed}, {TADDRESS_CLAMP, kGreen, kGreen}};
  for (const Case& c : kCases) {
    ASSERT_EQ(m_pDevice->SetSamplerState(0, SAMP_ADDRESSU, c.m_eMode), Result::Ok);
    SCOPED_TRACE(c.m_eMode);
    DrawTexture(m_pTexture, 2.0f);
    ExpectPixels({{10, 32, kRed}, {42, 32, c.m_nAtOneAndAQuarter}, {58, 32, c.m_nAtOneAndThreeQuarters}});
  }
}

TEST_F(TextureGLTest, LinearFilteringBlendsNeighbouringTexels) {
  m_pTexture = CreateFilled(2, 1, {kBlack, kWhite});
  ASSERT_EQ(m_pDevice->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_CLAMP), Result::Ok);
  DrawTexture(m_pTexture);
  // With the default filters the black/white split is hard, so the pixel just left of the centre
  // is still black.
  ExpectPixels({{31, 32, kBlack}});
  ASSERT_EQ(m_pDevice->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR), Result::Ok);
  ASSERT_EQ(m_pDevice->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR), Result::Ok);
  ASSERT_EQ(m_pDevice->SetSamplerState(0, SAMP_MIPFILTER, TEXF_LINEAR), Result::Ok);
  DrawTexture(m_pTexture);
  const uint32_t middle = PixelAt(ReadBack(), 32, 32);
  // Linear filtering blends the two texels at the centre, so the blue channel (low byte) lands
  // near 128; the tolerance of 8 absorbs rounding.
  EXPECT_NEAR(static_cast<int>(middle & 0xFF), 128, 8);
}

TEST_F(TextureGLTest, BackBufferCopiesIntoARenderTargetTopRowFirst) {
  // Top half red, bottom half green.
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kGreen, 1.0f, 0), Result::Ok);
  // Clear keeps to the viewport, so narrowing the viewport to the top half paints only that half
  // red.
  ASSERT_EQ(m_pDevice->SetViewport({0, 0, kWidth, kHeight / 2, 0.0f, 1.0f}), Result::Ok);
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kRed, 1.0f, 0), Result::Ok);
  ASSERT_EQ(m_pDevice->SetViewport({0, 0, kWidth, kHeight, 0.0f, 1.0f}), Result::Ok);
  ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &m_pTexture),
            Result::Ok);
  Surface* backBuffer = nullptr;
  Surface* level = nullptr;
  ASSERT_EQ(m_pDevice->GetBackBuffer(&backBuffer), Result::Ok);
  ASSERT_EQ(m_pTexture->GetSurfaceLevel(0, &level), Result::Ok);
  // The whole back buffer, scaled down, into the texture's top half; a red strip below it.
  const Rect top = {0, 0, 16, 8};
  // A full-width strip from the red top of the back buffer, squeezed into the texture's lower
  // 16x8.
  const Rect redStrip = {0, 0, 64, 16};
  const Rect bottom = {0, 8, 16, 16};
  EXPECT_EQ(m_pDevice->StretchRect(backBuffer, nullptr, level, &top, TEXF_LINEAR), Result::Ok);
  EXPECT_EQ(m_pDevice->StretchRect(backBuffer, &redStrip, level, &bottom, TEXF_LINEAR), Result::Ok);
  const Rect tooWide = {0, 0, 65, 16};
  // A source rectangle one pixel wider than the strip above is refused, and so is copying a
  // surface onto itself.
  EXPECT_EQ(m_pDevice->StretchRect(backBuffer, &tooWide, level, nullptr, TEXF_LINEAR), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->StretchRect(level, nullptr, level, nullptr, TEXF_POINT), Result::InvalidCall);
  level->Release();
  backBuffer->Release();

  DrawTexture(m_pTexture);
  // Texture rows 0..7 hold the whole back buffer, red over green, and rows 8..15 hold the red
  // strip; stretched over the screen this gives red, green, then red twice.
  ExpectPixels({{32, 4, kRed}, {32, 27, kGreen}, {32, 40, kRed}, {32, 60, kRed}});
}

TEST_F(TextureGLTest, RenderTargetTextureTakesDrawingAndItsOwnViewportAndReadsBackTopRowFirst) {
  ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &m_pTexture),
            Result::Ok);
  Surface* level = nullptr;
  Surface* backBuffer = nullptr;
  ASSERT_EQ(m_pTexture->GetSurfaceLevel(0, &level), Result::Ok);
  // Keeps the back buffer so the target can be switched back; the reference is released at the
  // end.
  ASSERT_EQ(m_pDevice->GetRenderTarget(0, &backBuffer), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, level), Result::Ok);
  Viewport viewport{};
  ASSERT_EQ(m_pDevice->GetViewport(&viewport), Result::Ok);
  // Setting a render target makes the viewport that target's size.
  EXPECT_EQ(viewport.m_nWidth, 16u);
  EXPECT_EQ(viewport.m_nHeight, 16u);
  // Green on the target's top half, drawn untextured through a white texel.
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kBlue, 1.0f, 0), Result::Ok);
  Texture* white = CreateFilled(1, 1, {kWhite});
  ASSERT_EQ(m_pDevice->SetTexture(0, white), Result::Ok);
  const std::vector<Vertex> topHalf = Quad(-1, 1, 1, 0, kGreen);
  ASSERT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, topHalf.data(), sizeof(Vertex)), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, backBuffer), Result::Ok);
  // Read while the back buffer is the target again, into rows wider than the target's.
  std::vector<uint32_t> pixels(20 * 16);
  // A pitch of 20 texels makes the caller's rows wider than the 16-texel target, so row r starts
  // at index r*20. Row 2 must be green and row 13 blue.
  ASSERT_EQ(m_pDevice->ReadRenderTarget(level, pixels.data(), 20 * 4), Result::Ok);
  EXPECT_EQ(pixels[2 * 20 + 5], kGreen);
  EXPECT_EQ(pixels[13 * 20 + 5], kBlue);
  white->Release();
  level->Release();
  backBuffer->Release();

  DrawTexture(m_pTexture);
  // Drawn full-screen, the texture shows its rows in the same top-first order.
  ExpectPixels({{32, 10, kGreen}, {32, 50, kBlue}});
}

TEST_F(TextureGLTest, OnlyRenderTargetsAreReadAndIntoRowsWideEnough) {
  ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &m_pTexture),
            Result::Ok);
  Texture* plain = CreateFilled(1, 1, {kWhite});
  Surface* target = nullptr;
  Surface* plainLevel = nullptr;
  ASSERT_EQ(m_pTexture->GetSurfaceLevel(0, &target), Result::Ok);
  ASSERT_EQ(plain->GetSurfaceLevel(0, &plainLevel), Result::Ok);
  std::vector<uint32_t> pixels(16 * 16);
  // A 15-texel pitch is too short for 16-texel rows; a level that is not a render target and a
  // null surface are refused as well.
  EXPECT_EQ(m_pDevice->ReadRenderTarget(target, pixels.data(), 15 * 4), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->ReadRenderTarget(plainLevel, pixels.data(), 16 * 4), Result::InvalidCall);
  EXPECT_EQ(m_pDevice->ReadRenderTarget(nullptr, pixels.data(), 16 * 4), Result::InvalidCall);
  plainLevel->Release();
  target->Release();
  plain->Release();
}

TEST_F(TextureGLTest, SamplerRegisterChoosesTheTextureStage) {
  // The shader samples only s1, so a green pixel shows that stage 1 is used and the red texture
  // DrawTexture binds to stage 0 is not.
  const char kSecondSampler[] =
      "ps_2_0\n"
      "dcl t0.xy\n"
      "dcl_2d s1\n"
      "texld r0, t0, s1\n"
      "mov oC0, r0\n";
  PixelShader* shader = CreatePixelShader(kSecondSampler);
  ASSERT_EQ(m_pDevice->SetPixelShader(shader), Result::Ok);
  Texture* first = CreateFilled(1, 1, {kRed});
  m_pTexture = CreateFilled(1, 1, {kGreen});
  ASSERT_EQ(m_pDevice->SetTexture(1, m_pTexture), Result::Ok);
  DrawTexture(first);
  ExpectPixels({{32, 32, kGreen}});
  first->Release();
  shader->Release();
}

TEST_F(TextureGLTest, ReleasedRenderTargetLeavesTheBackBufferAsTarget) {
  ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &m_pTexture),
            Result::Ok);
  Surface* level = nullptr;
  ASSERT_EQ(m_pTexture->GetSurfaceLevel(0, &level), Result::Ok);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, level), Result::Ok);
  level->Release();
  // Releasing the texture while its level is the render target must put the back buffer back with
  // its full-size viewport.
  ReleaseObject(m_pTexture);
  Viewport viewport{};
  ASSERT_EQ(m_pDevice->GetViewport(&viewport), Result::Ok);
  EXPECT_EQ(viewport.m_nWidth, kWidth);
  ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kBlue, 1.0f, 0), Result::Ok);
  // The far corner shows that the clear reached the whole back buffer.
  ExpectPixels({{kWidth - 1, kHeight - 1, kBlue}});
}

TEST_F(TextureGLTest, WithoutPixelShaderTheTextureStagesColourThePixels) {
  m_pTexture = CreateFilled(1, 1, {0x80FF00FF});
  ASSERT_EQ(m_pDevice->SetPixelShader(nullptr), Result::Ok);
  std::vector<Vertex> quad = Quad(-1, 1, 1, -1, 0xFF00FFFF);
  // Modulate multiplies per channel: FF00FF times 00FFFF gives 0000FF, with alpha 0x80 chosen from
  // the texture as arg1. Select-arg1 keeps the texture colour with diffuse alpha FF from arg2.
  // Select-arg2 takes the diffuse colour 00FFFF with alpha 0x80*0xFF, about 0x80.
  struct Case {
    TextureOp m_eColorOp;
    TextureOp m_eAlphaOp;
    Color m_nExpected;
  };
  // Texture 0x80FF00FF (alpha 0x80), diffuse 0xFF00FFFF.
  const Case kCases[] = {{TOP_MODULATE, TOP_SELECTARG1, 0x800000FF},
                         {TOP_SELECTARG1, TOP_SELECTARG2, 0xFFFF00FF},
                         {TOP_SELECTARG2, TOP_MODULATE, 0x8000FFFF}};
  ASSERT_EQ(m_pDevice->SetTexture(0, m_pTexture), Result::Ok);
  for (const Case& c : kCases) {
    ASSERT_EQ(m_pDevice->SetTextureStageState(0, TSS_COLOROP, c.m_eColorOp), Result::Ok);
    ASSERT_EQ(m_pDevice->SetTextureStageState(0, TSS_ALPHAOP, c.m_eAlphaOp), Result::Ok);
    ASSERT_EQ(m_pDevice->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE), Result::Ok);
    ASSERT_EQ(m_pDevice->Clear(CLEAR_TARGET, kBlack, 1.0f, 0), Result::Ok);
    ASSERT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::Ok);
    EXPECT_EQ(PixelAt(ReadBack(), 32, 32), c.m_nExpected) << std::hex << c.m_nExpected;
  }
}

}  // namespace
