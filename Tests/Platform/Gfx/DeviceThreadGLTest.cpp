/*
 * Runs the device from two threads at once: one thread draws loading-screen frames and reads each
 * back under DeviceLock, while the test's own thread creates, fills, locks and releases small
 * textures. SetUp makes one shared 4x4 texture that the drawing thread binds once. Two atomic
 * counters keep each loop running until both threads have done their minimum work, so the texture
 * work and the frames overlap. Wrong drawn pixels and wrong texels are counted and checked after
 * the join.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "Platform/System/Thread.h"
#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using namespace TestSupport;

namespace {

// An opaque colour that can't be confused with the black clear, so any frame showing something
// else at the centre counts as wrong.
constexpr Color kLoadingTexel = 0xFF2080C0;
// Minimum work for each thread; each loop also waits on the other thread's counter.
constexpr int kFrames = 20;
constexpr int kCreations = 20;

class DeviceThreadGLTest : public GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    UseShaders(kTexturedPixelShader);
    m_pLoadingTexture = CreateTexture(kLoadingTexel);
  }

  void TearDown() override {
    ReleaseObject(m_pLoadingTexture);
    GLDeviceTest::TearDown();
  }

  // Makes a single-level managed 4x4 texture and fills all 16 texels with one colour through a
  // whole-level lock.
  Texture* CreateTexture(Color texel) {
    Texture* texture = nullptr;
    EXPECT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), Result::Ok);
    LockedRect locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), Result::Ok);
    for (int i = 0; i < 16; ++i) static_cast<Color*>(locked.m_pBits)[i] = texel;
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    return texture;
  }

  // The loading screen: its states are set once, then each frame draws under the device lock,
  // as the engine's loading thread does while the main thread loads.
  void DrawLoadingFrames() {
    {
      // The states are set under the lock too, because the main thread may be calling the device
      // at the same moment.
      DeviceLock lock(m_pDevice);
      ASSERT_EQ(m_pDevice->SetTexture(0, m_pLoadingTexture), Result::Ok);
      ASSERT_EQ(m_pDevice->SetRenderState(RS_ZENABLE, ZB_FALSE), Result::Ok);
    }
    const std::vector<Vertex> quad = Quad(-1, 1, 1, -1, 0xFFFFFFFF);
    // Keeps drawing until both counters are reached, so frames keep coming for the whole texture
    // loop.
    while (m_nFramesDrawn < kFrames || m_nTexturesCreated < kCreations) {
      {
        DeviceLock lock(m_pDevice);
        EXPECT_EQ(m_pDevice->BeginScene(), Result::Ok);
        EXPECT_EQ(m_pDevice->Clear(CLEAR_TARGET, 0xFF000000, 1.0f, 0), Result::Ok);
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, quad.data(), sizeof(Vertex)), Result::Ok);
        EXPECT_EQ(m_pDevice->EndScene(), Result::Ok);
        // The read comes before Present and inside the same lock, so no other device call can come
        // between drawing the frame and checking it.
        m_nWrongFrames += PixelAt(ReadBack(), kWidth / 2, kHeight / 2) != kLoadingTexel;
        EXPECT_EQ(m_pDevice->Present(), Result::Ok);
      }
      // Counted after the lock is dropped; the main thread's loop reads this counter to decide
      // whether to keep creating textures.
      ++m_nFramesDrawn;
      Platform::YieldThread();
    }
  }

  Texture* m_pLoadingTexture = nullptr;
  std::atomic<int> m_nFramesDrawn{0};
  std::atomic<int> m_nTexturesCreated{0};
  // Written only by the drawing thread and read only after join, so it needs no atomic.
  int m_nWrongFrames = 0;
};

TEST_F(DeviceThreadGLTest, LoadingThreadDrawsWhileTheMainThreadCreatesTextures) {
  std::thread loading([this] { DrawLoadingFrames(); });
  int wrongTexels = 0;
  // Runs at least kCreations times and keeps going while the drawing thread has fewer than kFrames
  // frames.
  for (uint32_t i = 0; m_nFramesDrawn < kFrames || i < kCreations; ++i) {
    // The loop index gives each texture its own colour, so a texel from any other texture would
    // not match.
    const Color texel = 0xFF000000 | i;
    Texture* texture = CreateTexture(texel);
    LockedRect locked{};
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, LOCK_READONLY), Result::Ok);
    wrongTexels += *static_cast<Color*>(locked.m_pBits) != texel;
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    texture->Release();
    ++m_nTexturesCreated;
  }
  loading.join();
  EXPECT_EQ(m_nWrongFrames, 0);
  EXPECT_EQ(wrongTexels, 0);
}

}  // namespace
