/*
 * Runs the whole engine offscreen through RunEngine, which starts it, calls a game function with
 * the argument count and shuts it down. The tests check that window, device and idle sensor exist
 * during the game and are gone afterwards, the mode list and mode choice, multisample fallback,
 * the asset cache, the frame rate in the title, full-screen and focus switching, the message
 * filter and keyboard hook, and a destroyed window. Fatal start failures are expected to exit with
 * code 1 and a report naming the source file and line. State lives in globals such as g_Display
 * and g_pDevice, so tests restore the hooks, handlers and limits they change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Platform/Gfx/Device.h"
#include "Platform/Window/Window.h"

#include "Support/EngineFixture.h"
#include "Support/MaterialContent.h"
#include "Support/RenderEngine.h"

using namespace Platform::Gfx;
using TestSupport::RunEngine;

TEST(Engine, OpensTheGameWindowRunsTheGameAndShutsDown) {
  // The counter is static so that the game lambda, which captures nothing, can reach it; it proves
  // the game ran exactly once.
  static int s_nGameRuns;
  s_nGameRuns = 0;
  EXPECT_EQ(RunEngine([](int argumentCount) {
              ++s_nGameRuns;
              EXPECT_EQ(argumentCount, 1);
              int width = 0;
              int height = 0;
              Platform::GetClientSize(g_Display.m_pWindow, width, height);
              EXPECT_EQ(width, 1024);
              EXPECT_EQ(height, 768);
              EXPECT_STREQ(Platform::GetWindowTitle(g_Display.m_pWindow), "Pannato");
              EXPECT_NE(g_pDevice, nullptr);
              EXPECT_TRUE(g_bReadyToRender);
              EXPECT_TRUE(g_Display.m_bWindowed);
              EXPECT_TRUE(g_pIdleSensor && g_pIdleSensor->IsActive());
              // A frame must be able to begin and be presented inside the game.
              ASSERT_TRUE(EngineBeginFrame());
              EnginePresentFrame();
            }),
            0);
  EXPECT_EQ(s_nGameRuns, 1);
  // After RunEngine returns, the device, the idle sensor and the window are all cleared.
  EXPECT_EQ(g_pDevice, nullptr);
  EXPECT_EQ(g_pIdleSensor, nullptr);
  EXPECT_EQ(g_Display.m_pWindow, nullptr);
}

TEST(Engine, TheOffscreenDisplayGivesAWindowedAndAFullScreenMode) {
  RunEngine([](int) {
    ASSERT_EQ(g_Display.m_Adapters.size(), 1u);
    const SAdapterRecord& adapter = g_Display.m_Adapters[0];
    EXPECT_EQ(adapter.m_eDeviceType, DEVTYPE_HAL);
    std::vector<std::string> texts;
    for (const SModeRecord& mode : adapter.m_Modes) texts.push_back(mode.m_szText);
    // 15-, 16- and 30-bit windowed entries exist too: the display's format decides the choice.
    EXPECT_EQ(texts, (std::vector<std::string>{"1024 x  768, 24 bit,   0 Hz", "Windowed, 15 bit", "Windowed, 16 bit",
                                               "Windowed, 24 bit", "Windowed, 30 bit"}));
    // The windowed choice is the 24-bit entry, which matches the display's format, and not the
    // first windowed entry in the list.
    EXPECT_STREQ(ChosenMode(g_Display.m_Windowed).m_szText, "Windowed, 24 bit");
    EXPECT_STREQ(ChosenMode(g_Display.m_FullScreen).m_szText, "1024 x  768, 24 bit,   0 Hz");
    EXPECT_EQ(g_Display.m_FullScreen.m_eDepthFormat, FMT_D24S8);
  });
}

TEST(Engine, MultisamplingFallsBackToWhatTheDeviceGives) {
  struct SampleCase {
    const char* count;
    uint32_t limit;
    uint32_t made;
  };
  static uint32_t s_nMade;
  // Each case gives the requested count, the device's sample limit and the expected result: a
  // limit of 0 leaves 4 as it is, a limit of 2 brings 4 down to 2, a limit of 1 gives 0, "12" with
  // limit 3 gives 3, and "-3" gives 0.
  const SampleCase kCases[] = {{"4", 0, 4}, {"4", 2, 2}, {"4", 1, 0}, {"12", 3, 3}, {"-3", 0, 0}};
  for (const SampleCase& c : kCases) {
    SetMultiSampleLimit(c.limit);
    // 99 marks a game that never ran, so that case fails instead of keeping an earlier value.
    s_nMade = 99;
    RunEngine([](int) { s_nMade = g_Display.m_PresentParameters.m_nMultiSampleType; }, {"-multisample", c.count});
    EXPECT_EQ(s_nMade, c.made) << c.count << " with limit " << c.limit;
  }
  // Sets the limit back to 0 for the tests that follow.
  SetMultiSampleLimit(0);
}

// The engine's start makes the asset cache that content loaders read through: a material with a
// cache file takes its type from the cache, one without from its file.
TEST(Engine, TheStartedEngineReadsCacheFilesThroughItsAssetCache) {
  // The cache exists only while the engine runs.
  EXPECT_EQ(CAssetCache::Get(), nullptr);
  RunRenderEngine([] {
    const CAssetCache* cache = CAssetCache::Get();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetTop(), -1);
    EXPECT_FALSE(cache->IsDisabled());
    struct CacheCase {
      bool cacheFile;
      const char* type;
    };
    for (const CacheCase& c : {CacheCase{true, "Texture1Skin"}, CacheCase{false, "Texture1"}}) {
      CMaterialContent content;
      content.AddMaterial("Arm", CMaterialContent::Material("Texture1", "White.MPT"));
      if (c.cacheFile) content.AddFile("CACHE___/Arm_mat.che", std::string("\x0C\x00", 2) + "Texture1Skin");
      CShader* shader = content.Shaders().LoadMaterial("Arm");
      EXPECT_STREQ(shader->GetTypeName(), c.type) << c.cacheFile;
      // After each load the cache top is back at -1.
      EXPECT_EQ(cache->GetTop(), -1);
      content.Shaders().ReleaseMaterial(shader);
    }
  });
  EXPECT_EQ(CAssetCache::Get(), nullptr) << "gone with the engine";
}

TEST(Engine, TheFrameRateGoesIntoTheTitleEverySixteenthFrame) {
  RunEngine([](int) {
    g_Display.m_bFrameRateInTitle = true;
    for (int frame = 0; frame < 15; ++frame) {
      ASSERT_TRUE(EngineBeginFrame());
      EnginePresentFrame();
    }
    EXPECT_STREQ(Platform::GetWindowTitle(g_Display.m_pWindow), "Pannato");
    // The sixteenth frame replaces the title with the frame rate, such as "59.94 fps".
    ASSERT_TRUE(EngineBeginFrame());
    EnginePresentFrame();
    const std::string title = Platform::GetWindowTitle(g_Display.m_pWindow);
    EXPECT_TRUE(std::regex_match(title, std::regex("[0-9]+\\.[0-9]{2} fps"))) << title;
  });
}

TEST(Engine, LeavingFullScreenForAnotherWindowComesBackToFullScreen) {
  RunEngine([](int) {
    // Argument 0 here is the adapter or mode choice the call is given; afterwards both the display
    // flag and the present parameters say full screen.
    EngineSetFullScreen(0);
    EXPECT_FALSE(g_Display.m_bWindowed);
    EXPECT_FALSE(g_Display.m_PresentParameters.m_bWindowed);
    EXPECT_TRUE(g_bReadyToRender);

    // Losing activation suspends rendering and turns the present parameters to windowed, while
    // m_bWindowed keeps the full-screen choice.
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 0, 0);
    EXPECT_FALSE(IsAppActive());
    EXPECT_FALSE(g_bReadyToRender);
    EXPECT_TRUE(g_Display.m_PresentParameters.m_bWindowed);
    EXPECT_FALSE(g_Display.m_bWindowed);

    // Regaining activation goes back to full screen with a device.
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 1, 0);
    EXPECT_TRUE(IsAppActive());
    EXPECT_TRUE(g_bReadyToRender);
    EXPECT_FALSE(g_Display.m_PresentParameters.m_bWindowed);
    ASSERT_NE(g_pDevice, nullptr);

    EngineSetWindowed(1);
    EXPECT_TRUE(g_Display.m_bWindowed);
    // The window comes back with its 1024 x 768 client area.
    EXPECT_EQ(g_Display.m_nClientWidth, 1024);
    EXPECT_EQ(g_Display.m_nClientHeight, 768);
    ASSERT_TRUE(EngineBeginFrame());
    EnginePresentFrame();
  });
}

// The desktop's format with no windowed mode in the list leaves the program in full screen: a
// focus loss and a switch to a window keep it there, each with a report.
TEST(Engine, WithoutAWindowedModeForTheDesktopTheProgramStaysInFullScreen) {
  static std::vector<std::string> s_reports;
  s_reports.clear();
  RunEngine([](int) {
    std::vector<SModeRecord>& modes = g_Display.m_Adapters[0].m_Modes;
    // Removes every windowed entry in the desktop's 24-bit format, so no windowed mode is chosen.
    std::erase_if(modes,
                  [](const SModeRecord& mode) { return mode.IsWindowed() && mode.m_eDisplayFormat == FMT_X8R8G8B8; });
    EngineChooseModes();
    EXPECT_FALSE(g_Display.m_Windowed.IsMade());
    EXPECT_FALSE(g_Display.m_bWindowed);
    EngineSetFullScreen(0);
    // Reports go to the list instead of ending the program; the handler is cleared before the game
    // returns.
    ErrorHandler = [](const char*, int, const char* message) { s_reports.push_back(message); };
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 0, 0);
    EXPECT_FALSE(g_bReadyToRender);
    EXPECT_FALSE(g_Display.m_PresentParameters.m_bWindowed);
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 1, 0);
    EXPECT_TRUE(g_bReadyToRender);
    EngineSetWindowed(1);
    ErrorHandler = nullptr;
    EXPECT_FALSE(g_Display.m_bWindowed);
    EXPECT_FALSE(g_Display.m_PresentParameters.m_bWindowed);
    ASSERT_TRUE(EngineBeginFrame());
    EnginePresentFrame();
  });
  // One report for the focus loss and one for the switch to a window.
  EXPECT_EQ(s_reports,
            std::vector<std::string>(2, "No windowed mode for the desktop's format: staying in full screen"));
}

TEST(Engine, TheFilterAndTheHookSeeMessagesFirst) {
  static std::vector<uint32_t> s_hooked;
  s_hooked.clear();
  RunEngine([](int) {
    // The hook is installed before the filter, so the key message reaches it with no filter in
    // place.
    g_Display.m_pfnKeyboardHook = [](uint32_t message, intptr_t, uintptr_t) { s_hooked.push_back(message); };
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgKeyDown, 'A', 1);
    g_Display.m_pfnMessageFilter = [](Platform::Window*, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
      // The filter returns 0 for the activation message and 1 for all others.
      return message == Platform::kMsgActivateApp ? 0 : 1;
    };
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 0, 0);
    // The activation message, filtered with 0, never suspends rendering.
    EXPECT_TRUE(g_bReadyToRender);
    // The filter returns 1 for the mouse move, and the hook still receives it.
    Platform::SendMessage(g_Display.m_pWindow, Platform::kMsgMouseMove, 0, 0);
    g_Display.m_pfnKeyboardHook = nullptr;
    g_Display.m_pfnMessageFilter = nullptr;
  });
  const std::vector<uint32_t> expected = {Platform::kMsgKeyDown, Platform::kMsgMouseMove};
  EXPECT_EQ(s_hooked, expected);
}

TEST(Engine, AClosedWindowTakesTheDeviceAlongAndEndsThePump) {
  RunEngine([](int) {
    // Destroying the window also releases the device.
    Platform::DestroyWindow(g_Display.m_pWindow);
    EXPECT_EQ(g_pDevice, nullptr);
    EXPECT_EQ(g_Display.m_pWindow, nullptr);
    EXPECT_FALSE(EngineBeginFrame());
    EXPECT_FALSE(EnginePumpMessages());
    // Without a window, asking for full screen makes no device.
    EngineSetFullScreen(0);
    EXPECT_EQ(g_pDevice, nullptr);
  });
}

TEST(EngineDeathTest, DeviceCreationThatKeepsFailingIsFatal) {
  // The device cannot be created offscreen, so the start is expected to report it and exit with
  // code 1.
  EXPECT_EXIT(RunEngine([](int) { EngineCreateDevice(); }), testing::ExitedWithCode(1),
              "(^|/)EngineDevice\\.cpp\\([0-9]+\\): Failed to create the graphics device: not available");
}

TEST(EngineDeathTest, NoWindowIsFatal) {
  // The threadsafe style runs the death test in a freshly started test process, so the environment
  // change below affects only that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An unknown SDL video driver makes window creation fail.
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        RunEngine([](int) {});
      },
      testing::ExitedWithCode(1), "(^|/)EngineWindow\\.cpp\\([0-9]+\\): Failed to create window");
}
