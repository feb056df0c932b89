/*
 * Tests the parts of engine start that need no window. These are the -multisample argument,
 * copying arguments into a fixed area, the ordered list of device attempts, the present
 * parameters, the mode texts and the choice of windowed and full-screen modes. It also checks
 * fatal mode errors and how suspend and resume counting stops the clock. Most cases write the
 * global g_Display and clear its adapters again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Program/EngineArguments.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/System/CommandLine.h"

using namespace Platform::Gfx;

TEST(EngineStart, MultisampleArgumentIsClampedToZeroToEight) {
  struct MultisampleCase {
    const char* commandLine;
    uint32_t count;
  };
  // Values are clamped (12 to 8, -3 to 0); a missing argument or value gives 0; the flag may
  // follow other arguments, and its value may follow with no space ("-multisample8").
  const MultisampleCase kCases[] = {
      {"-multisample 12 ", 8}, {"-multisample -3 ", 0}, {"", 0},
      {"-window ", 0},         {"-multisample 4 ", 4},  {"-x -multisample 2", 2},
      {"-multisample ", 0},    {"-multisample8", 8},
  };
  for (const MultisampleCase& c : kCases) EXPECT_EQ(ReadMultisampleArgument(c.commandLine), c.count) << c.commandLine;
}

TEST(EngineStart, ArgumentsAreCopiedWhileTheyFitTheArea) {
  const std::string long3000(3000, 'a');
  const std::string long1100(1100, 'b');
  const char* const arguments[] = {"Pannato", "-multisample", long3000.c_str(), long1100.c_str(), "x"};
  Platform::SetCommandLine(5, arguments);
  // The 3000-byte argument fits and is copied; the 1100-byte one does not, and copying stops
  // there, so "x" after it is dropped as well and the count is 3.
  CopyArguments();
  ASSERT_EQ(g_nArgumentCount, 3);
  EXPECT_STREQ(g_apArguments[0], "Pannato");
  EXPECT_STREQ(g_apArguments[1], "-multisample");
  EXPECT_EQ(g_apArguments[2], long3000);
}

TEST(EngineStart, DeviceAttemptsFallBackInSamplesThenInVertexProcessing) {
  Caps caps{VertexShaderVersion(2, 0), PixelShaderVersion(2, 0)};
  // With shader model 2.0 and 4 samples there are 16 attempts: four behaviours in the order
  // listed, each tried with 4, 3, 2 and then 0 samples.
  const std::vector<SDeviceAttempt> attempts = DeviceAttempts(caps, 4);
  const uint32_t kBehaviours[] = {0x54, 0x44, 0x84, 0x24};
  const uint32_t kSamples[] = {4, 3, 2, 0};
  ASSERT_EQ(attempts.size(), 16u);
  for (size_t i = 0; i < attempts.size(); ++i) {
    EXPECT_EQ(attempts[i].m_nBehaviour, kBehaviours[i / 4]) << i;
    EXPECT_EQ(attempts[i].m_nMultisample, kSamples[i % 4]) << i;
  }
  // Requests of 0 and 1 sample both give one attempt per behaviour, each without multisampling.
  for (const uint32_t none : {0u, 1u}) {
    const std::vector<SDeviceAttempt> plain = DeviceAttempts(caps, none);
    ASSERT_EQ(plain.size(), 4u);
    for (const SDeviceAttempt& attempt : plain) EXPECT_EQ(attempt.m_nMultisample, 0u);
  }
}

TEST(EngineStart, OldVertexShadersGetSoftwareVertexProcessingOnly) {
  Caps caps{VertexShaderVersion(1, 1), PixelShaderVersion(2, 0)};
  // Vertex shader 1.1 leaves only the behaviour tried last above, with 2 samples and then 0; the
  // 1-sample step is skipped.
  const std::vector<SDeviceAttempt> attempts = DeviceAttempts(caps, 2);
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_EQ(attempts[0].m_nBehaviour, 0x24u);
  EXPECT_EQ(attempts[0].m_nMultisample, 2u);
  EXPECT_EQ(attempts[1].m_nMultisample, 0u);
}

TEST(EngineStart, AnEmptyClientAreaGetsA32By32BackBuffer) {
  // A zero width, a zero height or both give a 32 x 32 back buffer.
  const int kEmpty[][2] = {{0, 0}, {640, 0}, {0, 480}};
  for (const auto& size : kEmpty) {
    FillPresentParameters(size[0], size[1], FMT_A8R8G8B8, FMT_D24S8);
    EXPECT_EQ(g_Display.m_PresentParameters.m_nBackBufferWidth, 32u);
    EXPECT_EQ(g_Display.m_PresentParameters.m_nBackBufferHeight, 32u);
  }
  FillPresentParameters(1024, 768, FMT_A8R8G8B8, FMT_D24S8);
  const PresentParameters& parameters = g_Display.m_PresentParameters;
  EXPECT_EQ(parameters.m_nBackBufferWidth, 1024u);
  EXPECT_EQ(parameters.m_nBackBufferHeight, 768u);
  EXPECT_EQ(parameters.m_nBackBufferCount, 1u);
  EXPECT_EQ(parameters.m_nSwapEffect, SWAPEFFECT_DISCARD);
  EXPECT_TRUE(parameters.m_bEnableAutoDepthStencil);
  EXPECT_EQ(parameters.m_eAutoDepthStencilFormat, FMT_D24S8);
  EXPECT_EQ(parameters.m_nFlags, PRESENTFLAG_DISCARD_DEPTHSTENCIL);
  EXPECT_EQ(parameters.m_nPresentationInterval, PRESENT_INTERVAL_IMMEDIATE);
}

TEST(EngineStart, ModeTexts) {
  struct TextCase {
    SModeRecord mode;
    const char* text;
  };
  // A width and height of -1 mark a windowed entry; other entries show the size padded to four
  // places, the bit depth of the display format, and the refresh rate padded to three.
  TextCase kCases[] = {
      {{{}, FMT_X8R8G8B8, FMT_A8R8G8B8, 1024, 768, 0}, "1024 x  768, 24 bit,   0 Hz"},
      {{{}, FMT_R5G6B5, FMT_A8R8G8B8, 640, 480, 60}, " 640 x  480, 16 bit,  60 Hz"},
      {{{}, FMT_X1R5G5B5, FMT_A8R8G8B8, 1920, 1080, 144}, "1920 x 1080, 15 bit, 144 Hz"},
      {{{}, FMT_A2R10G10B10, FMT_A8R8G8B8, -1, -1, 0}, "Windowed, 30 bit"},
      {{{}, FMT_X8R8G8B8, FMT_A8R8G8B8, -1, -1, 0}, "Windowed, 24 bit"},
  };
  for (TextCase& c : kCases) {
    FormatModeText(c.mode);
    EXPECT_STREQ(c.mode.m_szText, c.text);
  }
}

namespace {

// The mode list is taken by value and copied into the adapter record.
SAdapterRecord Adapter(DeviceType type, std::vector<SModeRecord> modes) {
  SAdapterRecord adapter{};
  adapter.m_eDeviceType = type;
  adapter.m_Modes = modes;
  return adapter;
}

// Width and height -1 make a windowed entry; every mode made here runs at 60 Hz.
SModeRecord Mode(int width, int height, Format format = FMT_X8R8G8B8) {
  return SModeRecord{{}, format, FMT_A8R8G8B8, width, height, 60};
}

}  // namespace

TEST(EngineStart, ModeChoicePrefersHalTheDesktopFormatAndTheNearestSize) {
  // Without a video driver the desktop is the fallback: 1024 x 768 in 24 bits.
  g_Display.m_Adapters = {
      Adapter(DEVTYPE_REF, {Mode(1024, 768), Mode(-1, -1)}),
      Adapter(DEVTYPE_HAL,
              {Mode(1024, 768, FMT_R5G6B5), Mode(800, 600), Mode(1280, 1024), Mode(-1, -1, FMT_R5G6B5), Mode(-1, -1)}),
  };
  // The REF adapter is passed over for HAL; windowed entry 4 matches the 24-bit desktop, while the
  // 16-bit entry 3 does not; and the 16-bit 1024 x 768 is not taken for full screen.
  EngineChooseModes();
  EXPECT_EQ(g_Display.m_Windowed.m_nAdapter, 1);
  EXPECT_EQ(g_Display.m_Windowed.m_nMode, 4);
  EXPECT_EQ(g_Display.m_Windowed.m_eDepthFormat, FMT_D24S8);
  EXPECT_EQ(g_Display.m_FullScreen.m_nAdapter, 1);
  EXPECT_EQ(g_Display.m_FullScreen.m_nMode, 1);  // 800 x 600 lies nearer than 1280 x 1024
  EXPECT_TRUE(g_Display.m_bWindowed);
  // Clears the adapters so later tests start with none.
  g_Display.m_Adapters.clear();
}

TEST(EngineStartDeathTest, NoModeAtAllIsFatal) {
  g_Display.m_Adapters.clear();
  // With no adapters at all, the choice is expected to exit with code 1.
  EXPECT_EXIT(EngineChooseModes(), testing::ExitedWithCode(1),
              "(^|/)EngineModes\\.cpp\\([0-9]+\\): Failed to find suitable DirectX mode!");
}

TEST(EngineStartDeathTest, NoFullScreenModeIsFatal) {
  // A windowed mode alone is not enough: a full-screen mode is needed too.
  g_Display.m_Adapters = {Adapter(DEVTYPE_HAL, {Mode(-1, -1)})};
  EXPECT_EXIT(EngineChooseModes(), testing::ExitedWithCode(1),
              "EngineModes\\.cpp\\([0-9]+\\): Failed to find suitable full screen adapter / display mode");
  g_Display.m_Adapters.clear();
}

TEST(EngineStart, RenderingIsReadyOnlyOutsideEverySuspensionAndTheClockStandsMeanwhile) {
  // A count of 1 stands for one suspension already in place.
  g_Display.m_nSuspendCount = 1;
  g_bReadyToRender = false;
  RestartEngineClock();
  ResumeRendering();
  EXPECT_TRUE(g_bReadyToRender);
  EXPECT_FALSE(IsClockPaused());
  // Two suspends need two resumes before rendering is ready and the clock runs again.
  SuspendRendering();
  SuspendRendering();
  EXPECT_FALSE(g_bReadyToRender);
  EXPECT_TRUE(IsClockPaused());
  ResumeRendering();
  EXPECT_FALSE(g_bReadyToRender);
  EXPECT_TRUE(IsClockPaused());
  ResumeRendering();
  EXPECT_TRUE(g_bReadyToRender);
  EXPECT_FALSE(IsClockPaused());
  // A resume with nothing suspended keeps the count at 0 instead of going below it, so the next
  // single suspend and resume still pair up.
  ResumeRendering();
  EXPECT_EQ(g_Display.m_nSuspendCount, 0);
  SuspendRendering();
  EXPECT_FALSE(g_bReadyToRender);
  ResumeRendering();
  EXPECT_TRUE(g_bReadyToRender);
}
