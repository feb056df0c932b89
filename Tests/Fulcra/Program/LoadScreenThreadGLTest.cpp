#include <gtest/gtest.h>

#include <atomic>

#include "Fulcra/Core/CThread.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource_Texture.h"
#include "Platform/System/Thread.h"

namespace {

// Draws frames on its own thread the way the loading screen does: only inside the
// lock, and never while the main thread holds it.
class CDrawingThread : public CThread {
 public:
  CDrawingThread() : CThread(65536, 0) {}
  ~CDrawingThread() override { Stop(); }

  bool Run() override {
    if (!g_LoadScreenLock.m_Section.TryEnter()) return true;
    if (g_LoadScreenLock.m_bMainThreadHolds) {
      g_LoadScreenLock.m_Section.Leave();
      Platform::SleepMs(1);
      return true;
    }
    if (EngineBeginFrame()) {
      g_pDevice->Clear(Platform::Gfx::CLEAR_TARGET, 0xFF0000FF, 0.0f, 0);
      EnginePresentFrame();
      ++m_nFrames;
    }
    g_LoadScreenLock.m_Section.Leave();
    Platform::SleepMs(1);
    return true;
  }

  std::atomic<int> m_nFrames{0};
};

void WaitForFrames(const CDrawingThread& thread, int count) {
  const int target = thread.m_nFrames + count;
  while (thread.m_nFrames < target) Platform::YieldThread();
}

}  // namespace

TEST(LoadScreenThread, DrawsWhileTheMainThreadChangesTheDeviceAndMakesTextures) {
  const char* const arguments[] = {"Pannato"};
  EngineMain(1, arguments, [](int) {
    g_LoadScreenLock.m_bScreenExists = true;
    CDrawingThread thread;
    thread.Start();
    WaitForFrames(thread, 2);
    for (int round = 0; round < 3; ++round) {
      const uint8_t pixels[16 * 16 * 4] = {};
      CResource_TextureMemory* texture = CreateTextureResource(16, 16, pixels);
      EXPECT_NE(texture->GetObject(), nullptr);
      if (round % 2 == 0) EngineSetFullScreen(0);
      else EngineSetWindowed(1);
      EXPECT_FALSE(IsLoadScreenLocked());
      EXPECT_NE(texture->GetObject(), nullptr);
      WaitForFrames(thread, 2);
      DeleteDeviceResource(texture);
    }
    thread.Stop();
    g_LoadScreenLock.m_bScreenExists = false;
  });
}
