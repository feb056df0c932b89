/*
 * Runs a loading screen beside the test's main thread and checks what it does while the main
 * thread loads, locks or stops it. The fixture resets the shared counters and mounts a folder
 * holding the screen's own texture and a list of four pictures. m_Driver starts and stops a
 * CTestScreen, which counts its set-ups and frames in atomics that the main thread polls through
 * WaitFor. CProgressTextureLoader samples the screen's progress each time a listed picture is
 * created, and the lock test relies on each Draw lasting g_nDrawMilliseconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksLoading.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksLoadProgress.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/JpegPictures.h"
#include "Support/RenderEngine.h"
#include "Support/TextureResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

using Kestrom::GetLoadScreen;

namespace {

// What the test screens did, read by the test on the main thread.
std::atomic<int> g_nInits{0};
// Counted after each frame's drawing and sleep, so a rise means a whole frame has ended.
std::atomic<int> g_nDraws{0};
// True only between the start and end of Draw; the lock test waits for it to be set, then expects
// LockLoadScreen to return only once it is clear again.
std::atomic<bool> g_bInDraw{false};
// Zero except in the lock test, which sets 40 ms so that a frame lasts long enough to be caught in
// progress.
std::atomic<int> g_nDrawMilliseconds{0};

// A screen that loads one texture in its set-up and draws the default picture, as long as
// the test asks each frame to take.
class CTestScreen : public CLoadScreen {
 public:
  void Init() override {
    // Kept so a test can check that the set-up found the screen's texture; the fixture places it
    // under Root/, below the texture manager's root.
    m_pSpot = AddResource("Textures\\spot.mpt");
    ++g_nInits;
  }
  void Draw() override {
    g_bInDraw = true;
    DrawDefault();
    std::this_thread::sleep_for(std::chrono::milliseconds(g_nDrawMilliseconds));
    ++g_nDraws;
    g_bInDraw = false;
  }

  TextureRecord* m_pSpot = nullptr;
};

// Records the loading screen's progress as each listed texture is made.
class CProgressTextureLoader : public Kestrom::CResTextureLoader {
 public:
  Kestrom::CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                                 bool explicitDir) override {
    // Sampled before the base loader creates the texture; with four pictures the test expects
    // 0.25, 0.5, 0.75 and 1.0, so each reading already counts the picture being made.
    m_aProgress.push_back(GetLoadScreen()->GetProgress());
    return CResTextureLoader::Create(name, fileName, element, load, explicitDir);
  }

  std::vector<float> m_aProgress;
};

// Waits (at most ten seconds, so that a fault fails instead of hanging) for the condition.
bool WaitFor(const std::function<bool()>& condition) {
  // The deadline is taken once, so the condition gets at most ten seconds in all, checked about
  // every millisecond.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int Frames() { return GetLoadScreen()->GetFrameCount(); }

class LoadScreen : public testing::Test {
 protected:
  LoadScreen() {
    // The counters are globals shared by every test, so each fixture starts them from zero.
    g_nInits = 0;
    g_nDraws = 0;
    g_nDrawMilliseconds = 0;
    const SRgbaImage spot = FlatPicture(8, 8, {200, 40, 40, 255});
    // The screen's own texture lies below the texture manager's root; the list's resources
    // name their folder themselves.
    m_Folder.Add("Root/Textures/spot.MPT", WriteMPT(spot));
    for (const char* name : {"a", "b", "c", "d"})
      m_Folder.Add(std::string("Textures/") + name + ".MPT", WriteMPT(spot));
    m_Folder.Add("List.xml",
                 "<Resources><Picture Name='A' FileName='a'/><Picture Name='B' FileName='b'/>"
                 "<Picture Name='C' FileName='c'/><Picture Name='D' FileName='d'/></Resources>");
    m_Folder.Mount(false);
  }

  CVfsFolder m_Folder;
  Kestrom::CLoading<CTestScreen> m_Driver;
};

}  // namespace

TEST_F(LoadScreen, StopWithoutAScreenDoesNothing) {
  // Both stops run with no screen started, and must leave no screen and the lock's flag clear.
  m_Driver.Stop();
  Kestrom::StopLoadScreen();
  EXPECT_EQ(GetLoadScreen(), nullptr);
  EXPECT_FALSE(g_LoadScreenLock.m_bScreenExists);
}

TEST_F(LoadScreen, DrawsWhileTheMainThreadLoadsAListAndShowsItsProgress) {
  RunRenderEngine([&] {
    TestSupport::CTextureResources resources;
    auto* loader = new CProgressTextureLoader;
    // Registered for the list's Picture elements, so each of A to D goes through its Create.
    resources.Manager().AddLoader("Picture", loader);
    m_Driver.Start();
    ASSERT_NE(GetLoadScreen(), nullptr);
    EXPECT_TRUE(g_LoadScreenLock.m_bScreenExists);
    EXPECT_TRUE(GetLoadScreen()->IsInitialised());
    EXPECT_EQ(g_nInits, 1);
    EXPECT_NE(static_cast<CTestScreen*>(GetLoadScreen())->m_pSpot, nullptr);
    // After Start the total is one, the texture the screen's Init added, and no progress has been
    // made yet.
    EXPECT_EQ(GetLoadScreen()->GetTotal(), 1u);
    EXPECT_EQ(GetLoadScreen()->GetProgress(), 0.0f);
    resources.LoadList("List.xml");
    // The state's camera, applied while the screen draws.
    CViewCamera camera(1.0f, 100.0f);
    camera.LookAt({0, -10, 5, 1}, {0, 0, 0, 1}, {0, 0, 1, 0});
    camera.Apply();
    EXPECT_EQ(loader->m_aProgress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(GetLoadScreen()->GetDone(), 4u);
    // The screen draws on its own, so three frames are awaited rather than assumed.
    EXPECT_TRUE(WaitFor([] { return g_nDraws >= 3; }));
    EXPECT_GT(GetLoadScreen()->GetStartTime(), 0.0f);
    m_Driver.Stop();
    EXPECT_EQ(GetLoadScreen(), nullptr);
    EXPECT_FALSE(g_LoadScreenLock.m_bScreenExists);
    // The screen's own texture went with it; the list's stay with their resources.
    EXPECT_EQ(resources.Textures().Find("Textures\\spot.mpt"), nullptr);
  });
}

TEST_F(LoadScreen, AMainThreadLockWaitsForTheFrameToEndAndFramesResumeAfterTheUnlock) {
  RunRenderEngine([&] {
    TestSupport::CTextureResources resources;
    g_nDrawMilliseconds = 40;
    m_Driver.Start();
    ASSERT_TRUE(WaitFor([] { return g_bInDraw.load(); }));
    // Taken while a 40 ms frame is in progress; the next check expects the call to have waited for
    // that frame to end.
    LockLoadScreen();
    EXPECT_FALSE(g_bInDraw);
    EXPECT_TRUE(IsLoadScreenLocked());
    const int held = g_nDraws;
    // No frame may end during 100 ms under the lock, room for two whole 40 ms frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(g_nDraws, held);
    UnlockLoadScreen();
    EXPECT_FALSE(IsLoadScreenLocked());
    // Frames must resume: two more have to finish after the unlock.
    EXPECT_TRUE(WaitFor([held] { return g_nDraws > held + 1; }));
    EXPECT_TRUE(g_LoadScreenLock.m_bDrawnSinceLock);
    m_Driver.Stop();
  });
}

TEST_F(LoadScreen, AScreenThatNeverBeginsAFrameKeepsStartTimeZero) {
  RunRenderEngine([&] {
    TestSupport::CTextureResources resources;
    // With rendering disabled no frame begins, so the frame count and start time stay zero; the
    // global flag is put back at the end so later tests render.
    g_RenderStates.m_nRenderingDisabled = 1;
    m_Driver.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(GetLoadScreen()->GetStartTime(), 0.0f);
    m_Driver.Stop();
    g_RenderStates.m_nRenderingDisabled = 0;
  });
}

TEST_F(LoadScreen, DefaultDrawingShowsThreeSquaresInTheIndicatorColourOverBlack) {
  RunRenderEngine([&] {
    CTestScreen screen;
    ASSERT_TRUE(RenderBegin());
    screen.DrawDefault();
    const CBackBufferPixels pixels;
    RenderEnd();
    // The three squares lie 32 units apart along y 2240, each with black 14 units to its left;
    // rows 16 units above and below, and the screen's centre, are black.
    for (float x : {2240.0f, 2208.0f, 2176.0f}) {
      EXPECT_EQ(pixels.At2D(x, 2240) & 0xFFFFFF, 0xFFFFFFu) << x;  // 128 is full intensity
      EXPECT_EQ(pixels.At2D(x - 14, 2240) & 0xFFFFFF, 0u) << x;
    }
    for (float y : {2224.0f, 2256.0f}) EXPECT_EQ(pixels.At2D(2240, y) & 0xFFFFFF, 0u) << y;
    EXPECT_EQ(pixels.At2D(2048, 2048) & 0xFFFFFF, 0u);
  });
}
