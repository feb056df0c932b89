/*
 * Checks that a second thread keeps drawing through the load-screen lock while the main thread
 * switches the display mode and makes textures. CDrawingThread draws only after it wins the lock's
 * section with TryEnter and finds the main-thread flag clear. It counts its frames and also the
 * frames whose middle pixel isn't green. The test waits on that count after each change and
 * expects no wrong frames once the thread has stopped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Fulcra/Core/CThread.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource_Texture.h"
#include "Platform/System/Thread.h"
#include "Support/EngineFixture.h"
#include "Support/GLDeviceFixture.h"

using namespace Platform::Gfx;
using TestSupport::Vertex;

namespace {

// Draws a green picture on its own thread the way the loading screen does: only inside
// the lock, and never while the main thread holds it. The shaders are device resources,
// made again by the main thread whenever it makes the device again.
class CDrawingThread : public CThread {
 public:
  // The quad spans the whole clip space from (-1, 1) to (1, -1), so the middle pixel that
  // DrawPicture reads lies inside it.
  CDrawingThread()
      : CThread(65536, 0),
        m_Quad(TestSupport::Quad(-1, 1, 1, -1, TestSupport::kGreen)),
        m_Shaders(TestSupport::kColorPixelShader) {}
  // Stopping here, before the members are destroyed, keeps Run from drawing with shaders that are
  // already gone.
  ~CDrawingThread() override { Stop(); }

  bool Run() override {
    // TryEnter means a busy section makes this pass do nothing, and the thread never waits on the
    // main thread.
    if (!g_LoadScreenLock.m_Section.TryEnter()) return true;
    // Holding the section isn't enough: while the main thread has claimed the screen, the section
    // is let go at once.
    if (g_LoadScreenLock.m_bMainThreadHolds) {
      g_LoadScreenLock.m_Section.Leave();
      Platform::SleepMs(1);
      return true;
    }
    // Frames that fail to begin are neither drawn nor counted, so WaitForFrames sees only frames
    // that were drawn.
    if (EngineBeginFrame()) {
      DrawPicture();
      EnginePresentFrame();
      ++m_nFrames;
    }
    g_LoadScreenLock.m_Section.Leave();
    Platform::SleepMs(1);
    return true;
  }

  // Both counters are atomic because the test thread reads them while this thread writes them.
  std::atomic<int> m_nFrames{0};
  std::atomic<int> m_nWrongFrames{0};

 private:
  void DrawPicture() {
    m_Shaders.Use();
    g_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 2, m_Quad.data(), sizeof(Vertex));
    m_nWrongFrames += TestSupport::MiddlePixel() != TestSupport::kGreen;
  }

  std::vector<Vertex> m_Quad;
  TestSupport::SShaderResources m_Shaders;
};

void WaitForFrames(const CDrawingThread& thread, int count) {
  // The target is taken from the count now, so the loop waits for count new frames rather than a
  // total.
  const int target = thread.m_nFrames + count;
  while (thread.m_nFrames < target) Platform::YieldThread();
}

}  // namespace

TEST(LoadScreenThread, DrawsWhileTheMainThreadChangesTheDeviceAndMakesTextures) {
  TestSupport::RunEngine([](int) {
    g_LoadScreenLock.m_bScreenExists = true;
    CDrawingThread thread;
    thread.Start();
    WaitForFrames(thread, 2);
    for (int round = 0; round < 3; ++round) {
      const uint8_t pixels[16 * 16 * 4] = {};
      CResource_TextureMemory* texture = CreateTextureResource(16, 16, pixels, "test");
      EXPECT_NE(texture->GetObject(), nullptr);
      // Over three rounds the modes alternate: full screen, windowed, full screen.
      if (round % 2 == 0)
        EngineSetFullScreen(0);
      else
        EngineSetWindowed(1);
      // The mode change must leave the lock released, or the drawing thread could never draw
      // again.
      EXPECT_FALSE(IsLoadScreenLocked());
      EXPECT_NE(texture->GetObject(), nullptr);
      // New frames after each change show that drawing went on with the device made again.
      WaitForFrames(thread, 2);
      DeleteDeviceResource(texture);
    }
    // The thread is stopped before m_nWrongFrames is read, so the count can't move during the
    // check.
    thread.Stop();
    EXPECT_EQ(thread.m_nWrongFrames, 0);
    g_LoadScreenLock.m_bScreenExists = false;
  });
}
