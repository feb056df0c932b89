/*
 * Checks device loss and Reset on the OpenGL-backed device. FilledVertexBuffer and MemoryTexture
 * each rebuild their object from data they keep, and a test must call their Release before Reset
 * and their Restore after it. DeviceLostGLTest's DrawFrame sets the shaders, declaration, matrix,
 * texture and stream again for each frame, because Reset returns states to their defaults. The
 * tests run draw, loss, refused reset, release, reset, restore and draw again, then check what
 * Reset does to states, open scenes and back-buffer sizes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using namespace TestSupport;

namespace {

constexpr Color kLostColor = 0xFF336699;
constexpr Color kTexel = 0xFF80C0FF;

// Stand-ins for the engine's device resources: each keeps what it needs to make its object
// again, releases it before a reset and restores it afterwards.
struct FilledVertexBuffer {
  // Its size fixes the buffer's size, so it must be set before the first Restore.
  std::vector<uint8_t> m_copy;
  VertexBuffer* m_pBuffer = nullptr;

  // The user's writes survive in the copy; the buffer is write-only.
  void Release() {
    void* data = nullptr;
    // Copies m_copy.size() bytes out through a read-only lock, which the buffer holds because
    // Restore made it that size.
    ASSERT_EQ(m_pBuffer->Lock(0, 0, &data, LOCK_READONLY), Result::Ok);
    std::memcpy(m_copy.data(), data, m_copy.size());
    ASSERT_EQ(m_pBuffer->Unlock(), Result::Ok);
    ReleaseObject(m_pBuffer);
  }
  void Restore(Device* device) {
    // Write-only in the default pool, the kind of buffer whose presence makes Reset fail.
    ASSERT_EQ(
        device->CreateVertexBuffer(static_cast<uint32_t>(m_copy.size()), USAGE_WRITEONLY, 0, POOL_DEFAULT, &m_pBuffer),
        Result::Ok);
    void* data = nullptr;
    ASSERT_EQ(m_pBuffer->Lock(0, 0, &data, 0), Result::Ok);
    std::memcpy(data, m_copy.data(), m_copy.size());
    ASSERT_EQ(m_pBuffer->Unlock(), Result::Ok);
  }
};

struct MemoryTexture {
  Color m_nTexel = kTexel;
  Texture* m_pTexture = nullptr;

  void Release() {
    // Releases until the reported count reaches 0, so every reference counted on the texture is
    // dropped before the reset.
    while (m_pTexture->Release() > 0) {
    }
    m_pTexture = nullptr;
  }
  void Restore(Device* device) {
    // One 1×1 texel in the managed pool, written with m_nTexel through a lock of level 0.
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &m_pTexture), Result::Ok);
    LockedRect locked{};
    ASSERT_EQ(m_pTexture->LockRect(0, &locked, nullptr, 0), Result::Ok);
    std::memcpy(locked.m_pBits, &m_nTexel, 4);
    ASSERT_EQ(m_pTexture->UnlockRect(0), Result::Ok);
  }
};

class DeviceLostGLTest : public GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    UseShaders(kTexturedPixelShader);
  }

  void TearDown() override {
    // Releases whatever a test left before the base fixture's own teardown.
    ReleaseObject(m_buffer.m_pBuffer);
    ReleaseObject(m_texture.m_pTexture);
    GLDeviceTest::TearDown();
  }

  // Draws the buffer's quad with the texture and tells the colour in the middle.
  Color DrawFrame() {
    EXPECT_EQ(m_pDevice->SetVertexShader(m_pVertexShader), Result::Ok);
    EXPECT_EQ(m_pDevice->SetPixelShader(m_pPixelShader), Result::Ok);
    EXPECT_EQ(m_pDevice->SetVertexDeclaration(m_pDeclaration), Result::Ok);
    // The identity matrix leaves the quad where its clip coordinates put it, covering the centre
    // pixel.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(m_pDevice->SetVertexShaderConstantF(0, identity, 4), Result::Ok);
    EXPECT_EQ(m_pDevice->SetTexture(0, m_texture.m_pTexture), Result::Ok);
    EXPECT_EQ(m_pDevice->SetStreamSource(0, m_buffer.m_pBuffer, 0, sizeof(Vertex)), Result::Ok);
    EXPECT_EQ(m_pDevice->BeginScene(), Result::Ok);
    EXPECT_EQ(m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlack, 1.0f, 0), Result::Ok);
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLELIST, 0, 2), Result::Ok);
    EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
    return PixelAt(ReadBack(), kWidth / 2, kHeight / 2);
  }

  FilledVertexBuffer m_buffer;
  MemoryTexture m_texture;
};

TEST_F(DeviceLostGLTest, LostDeviceResetsAfterReleaseAndDrawsAgainAfterRestore) {
  const std::vector<Vertex> quad = Quad(-1, 1, 1, -1, 0xFFFFFFFF);
  m_buffer.m_copy.resize(quad.size() * sizeof(Vertex));
  m_buffer.Restore(m_pDevice);
  // What the user writes later through a lock must outlive the reset too.
  void* data = nullptr;
  ASSERT_EQ(m_buffer.m_pBuffer->Lock(0, 0, &data, LOCK_DISCARD), Result::Ok);
  std::memcpy(data, quad.data(), m_buffer.m_copy.size());
  ASSERT_EQ(m_buffer.m_pBuffer->Unlock(), Result::Ok);
  m_texture.Restore(m_pDevice);
  ASSERT_EQ(DrawFrame(), kTexel);
  ASSERT_EQ(m_pDevice->Present(), Result::Ok);

  m_pDevice->SimulateDeviceLoss();
  // After the loss Present reports DeviceLost, and the cooperative level says the device is
  // waiting for a Reset.
  EXPECT_EQ(m_pDevice->Present(), Result::DeviceLost);
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), Result::DeviceNotReset);
  PresentParameters parameters = MakePresentParameters();
  EXPECT_EQ(m_pDevice->Reset(&parameters), Result::InvalidCall) << "a default-pool buffer is alive";

  // Both objects go before Reset; the live default-pool buffer is what made the last Reset fail.
  m_buffer.Release();
  m_texture.Release();
  ASSERT_EQ(m_pDevice->Reset(&parameters), Result::Ok);
  // With the level back to Ok, both objects are rebuilt from what they kept, and the next frame
  // must show the texel as before.
  EXPECT_EQ(m_pDevice->TestCooperativeLevel(), Result::Ok);
  m_buffer.Restore(m_pDevice);
  m_texture.Restore(m_pDevice);

  EXPECT_EQ(DrawFrame(), kTexel);
  EXPECT_EQ(m_pDevice->Present(), Result::Ok);
}

TEST_F(DeviceLostGLTest, ResetReturnsEveryStateToItsDefault) {
  // A masked colour write, a small viewport and an open scene are left in place so the Reset has
  // to undo each of them.
  ASSERT_EQ(m_pDevice->SetRenderState(RS_COLORWRITEENABLE, 0), Result::Ok);
  ASSERT_EQ(m_pDevice->SetViewport({0, 0, 8, 8, 0.0f, 1.0f}), Result::Ok);
  ASSERT_EQ(m_pDevice->BeginScene(), Result::Ok);
  PresentParameters parameters = MakePresentParameters();
  ASSERT_EQ(m_pDevice->Reset(&parameters), Result::Ok);

  Viewport viewport{};
  ASSERT_EQ(m_pDevice->GetViewport(&viewport), Result::Ok);
  EXPECT_EQ(viewport.m_nWidth, kWidth);
  EXPECT_EQ(m_pDevice->BeginScene(), Result::Ok) << "the scene ended with the reset";
  const std::vector<Vertex> quad = Quad(-1, 1, 1, -1, kLostColor);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::InvalidCall)
      << "no shader is set after a reset";
  // Colour writes are on again, the default cull mode keeps clockwise triangles.
  EXPECT_EQ(m_pDevice->SetVertexShader(m_pVertexShader), Result::Ok);
  EXPECT_EQ(m_pDevice->SetVertexDeclaration(m_pDeclaration), Result::Ok);
  m_texture.Restore(m_pDevice);
  EXPECT_EQ(m_pDevice->SetTexture(0, m_texture.m_pTexture), Result::Ok);
  EXPECT_EQ(m_pDevice->SetPixelShader(m_pPixelShader), Result::Ok);
  EXPECT_EQ(m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, kBlack, 1.0f, 0), Result::Ok);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::Ok);
  // Texel times vertex colour, channel by channel: 0x80 × 0x33 / 255 ≈ 0x1A, 0xC0 × 0x66 / 255 ≈
  // 0x4D, 0xFF × 0x99 / 255 = 0x99.
  EXPECT_EQ(PixelAt(ReadBack(), 60, 60), 0xFF1A4D99u);  // kTexel x kLostColor
}

TEST_F(DeviceLostGLTest, ResetTakesTheNewBackBufferSize) {
  PresentParameters parameters = MakePresentParameters();
  parameters.m_nBackBufferWidth = 32;
  parameters.m_nBackBufferHeight = 16;
  ASSERT_EQ(m_pDevice->Reset(&parameters), Result::Ok);
  Surface* backBuffer = nullptr;
  // GetBackBuffer hands out a reference, which is released once its description has been read.
  ASSERT_EQ(m_pDevice->GetBackBuffer(&backBuffer), Result::Ok);
  SurfaceDesc desc{};
  ASSERT_EQ(backBuffer->GetDesc(&desc), Result::Ok);
  backBuffer->Release();
  EXPECT_EQ(desc.m_nWidth, 32u);
  EXPECT_EQ(desc.m_nHeight, 16u);
  Viewport viewport{};
  // The viewport follows the new back-buffer size rather than the window's.
  ASSERT_EQ(m_pDevice->GetViewport(&viewport), Result::Ok);
  EXPECT_EQ(viewport.m_nWidth, 32u);
  EXPECT_EQ(viewport.m_nHeight, 16u);
  EXPECT_EQ(m_pDevice->Present(), Result::Ok);

  // A size of 0 takes the window's.
  parameters.m_nBackBufferWidth = 0;
  parameters.m_nBackBufferHeight = 0;
  // Reset writes the window's size back into the zero fields of parameters.
  ASSERT_EQ(m_pDevice->Reset(&parameters), Result::Ok);
  EXPECT_EQ(parameters.m_nBackBufferWidth, kWidth);
  EXPECT_EQ(parameters.m_nBackBufferHeight, kHeight);
}

}  // namespace
