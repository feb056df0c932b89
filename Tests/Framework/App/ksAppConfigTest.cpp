/*
 * Checks CAppConfig's four player slots, the player count that activates them, the frame time
 * limits, the display queries and its script binding as system.AppConfig. The helpers compare all
 * five fields of each slot and fill the slots with distinct values, so a test can tell which
 * fields a call resets and which it keeps. Display and camera globals are set for each query and
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include "Framework/App/ksAppConfig.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/ScriptTestKit.h"

using namespace Kestrom;

namespace {

struct SSlotState {
  int32_t index;
  int32_t value;
  bool active;
  bool firstFlag;
  bool secondFlag;
};

// A failing ASSERT here returns from this helper only, and the calling test goes on.
void ExpectSlots(const CAppConfig& config, const SSlotState (&expected)[4]) {
  for (int32_t i = 0; i < 4; ++i) {
    const SPlayerSlot* slot = config.GetSlot(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->m_nIndex, expected[i].index) << i;
    EXPECT_EQ(slot->m_nValue, expected[i].value) << i;
    EXPECT_EQ(slot->m_bActive, expected[i].active) << i;
    EXPECT_EQ(slot->m_bFirstFlag, expected[i].firstFlag) << i;
    EXPECT_EQ(slot->m_bSecondFlag, expected[i].secondFlag) << i;
  }
}

// Every slot with both flags set and a value of its own.
void Dirty(CAppConfig& config) {
  // Index 9 and values 5 to 8 differ from anything CreatePlayerSlots sets; slot 2 holds 7 and slot
  // 3 holds 8.
  for (int32_t i = 0; i < 4; ++i) *config.GetSlot(i) = SPlayerSlot{9, 5 + i, true, true, true};
}

}  // namespace

TEST(AppConfig, SlotsAreMadeActiveWithTheirIndex) {
  CAppConfig config;
  // Before CreatePlayerSlots there are no slots, so a lookup gives null and the slot reads as
  // inactive.
  EXPECT_EQ(config.GetSlot(0), nullptr);
  EXPECT_FALSE(config.IsSlotActive(0));
  config.CreatePlayerSlots();
  ExpectSlots(
      config,
      {{0, 0, true, false, false}, {1, 0, true, false, false}, {2, 0, true, false, false}, {3, 0, true, false, false}});
  EXPECT_EQ(config.GetPlayerCount(), 4);
  EXPECT_EQ(config.GetMaxPlayerCount(), 4);
}

TEST(AppConfig, APlayerCountActivatesTheSlotsBelowItAndKeepsTheFlagsUnlessReset) {
  CAppConfig config;
  config.CreatePlayerSlots();
  Dirty(config);
  // Count 2 sets the index and value of slots 0 and 1 and activates them. It deactivates slots 2
  // and 3 but keeps their fields, and with reset false all flags stay.
  config.SetPlayerCount(2, false);
  EXPECT_EQ(config.GetPlayerCount(), 2);
  ExpectSlots(
      config,
      {{0, 0, true, true, true}, {1, 0, true, true, true}, {9, 7, false, true, true}, {9, 8, false, true, true}});
  // With reset true the flags of all four slots clear, inactive slots included.
  config.SetPlayerCount(1, true);
  ExpectSlots(config, {{0, 0, true, false, false},
                       {1, 0, false, false, false},
                       {9, 7, false, false, false},
                       {9, 8, false, false, false}});
}

TEST(AppConfig, PlayerCountsOutsideTheSlotsAreClamped) {
  CAppConfig config;
  config.CreatePlayerSlots();
  // 7 is clamped to the four slots, and below -1 is clamped to 0, which deactivates every slot.
  config.SetPlayerCount(7, false);
  EXPECT_EQ(config.GetPlayerCount(), 4);
  EXPECT_TRUE(config.IsSlotActive(3));
  config.SetPlayerCount(-1, false);
  EXPECT_EQ(config.GetPlayerCount(), 0);
  for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(config.IsSlotActive(i)) << i;
}

TEST(AppConfig, SlotAccessorsIgnoreIndicesOutsideTheSlots) {
  CAppConfig config;
  config.CreatePlayerSlots();
  Dirty(config);
  EXPECT_TRUE(config.IsSlotActive(3));
  EXPECT_EQ(config.GetSlotValue(2), 7);
  config.ClearSlotValue(2);
  config.ClearSlotSecondFlag(2);
  EXPECT_EQ(config.GetSlotValue(2), 0);
  EXPECT_TRUE(config.GetSlot(2)->m_bFirstFlag);
  EXPECT_FALSE(config.GetSlot(2)->m_bSecondFlag);
  // For these indices the getters return null, false or 0, and the clears change nothing.
  for (const int32_t outside : {-1, 4, 100}) {
    EXPECT_EQ(config.GetSlot(outside), nullptr);
    EXPECT_FALSE(config.IsSlotActive(outside));
    EXPECT_EQ(config.GetSlotValue(outside), 0);
    config.ClearSlotValue(outside);
    config.ClearSlotSecondFlag(outside);
  }
}

TEST(AppConfig, FrameTimeLimitByMode) {
  struct LimitCase {
    int32_t mode;
    float limit;
  };
  // Mode 0 gives 0.02 s and mode 1 gives 0.04 s; every other mode tried gives -1. The default is
  // 0.02.
  const LimitCase kCases[] = {{0, 0.02f}, {1, 0.04f}, {2, -1.0f}, {3, -1.0f}, {-1, -1.0f}};
  CAppConfig config;
  EXPECT_EQ(config.GetFrameTimeLimit(), 0.02f);
  for (const LimitCase& c : kCases) {
    config.SetFPSLimitI(c.mode);
    EXPECT_EQ(config.GetFrameTimeLimit(), c.limit) << c.mode;
  }
}

TEST(AppConfig, FullScreenIsWhatTheEngineRuns) {
  CAppConfig config;
  // IsFullscreen reads the engine's windowed flag, so the test saves the flag and restores it
  // afterwards.
  const bool windowed = g_Display.m_bWindowed;
  g_Display.m_bWindowed = false;
  EXPECT_TRUE(config.IsFullscreen());
  g_Display.m_bWindowed = true;
  EXPECT_FALSE(config.IsFullscreen());
  g_Display.m_bWindowed = windowed;
  // Widescreen leaves the reported size at 800 by 600.
  config.SetWidescreen(true);
  EXPECT_TRUE(config.IsWidescreen());
  EXPECT_EQ(config.GetScreenWidth(), 800);
  EXPECT_EQ(config.GetScreenHeight(), 600);
}

TEST(AppConfig, AspectRatioFollowsTheCurrentCamerasProjection) {
  struct AspectCase {
    int32_t kind;
    float aspect;
  };
  // Wide is 16/9 and standard is 4/3; only the custom kind uses the camera's own 1.6.
  const AspectCase kCases[] = {
      {PROJECTION_WIDE_SCREEN, 1.7777778f}, {PROJECTION_STANDARD, 1.3333334f}, {PROJECTION_CUSTOM, 1.6f}};
  CAppConfig config;
  SetCurrentCamera(nullptr);
  // With no current camera the ratio is 1.
  EXPECT_EQ(config.GetAspectRatio(), 1.0f);
  CViewCamera camera(0.5f, 5000.0f);
  camera.m_fAspect = 1.6f;
  SetCurrentCamera(&camera);
  for (const AspectCase& c : kCases) {
    camera.m_nKind = c.kind;
    EXPECT_EQ(config.GetAspectRatio(), c.aspect) << c.kind;
  }
}

TEST(AppConfig, ScriptsUseItAsTheFieldAppConfigOfSystem) {
  TestSupport::CScriptTestKit kit;
  CAppConfig config;
  config.CreatePlayerSlots();
  SetExposedField("AppConfig", config);
  // With no camera and windowed mode on, the script sees the aspect as "1" and IsFullscreen as
  // "false"; ConfigureFromSaves returns no values to Lua.
  SetCurrentCamera(nullptr);
  const bool windowed = g_Display.m_bWindowed;
  g_Display.m_bWindowed = true;
  const struct {
    const char* expression;
    const char* value;
  } kCases[] = {
      {"system.AppConfig:GetMaxPlayerCount()", "4"}, {"system.AppConfig:GetPlayerCount()", "4"},
      {"system.AppConfig:GetScreenWidth()", "800"},  {"system.AppConfig:GetScreenHeight()", "600"},
      {"system.AppConfig:GetAspectRatio()", "1"},    {"system.AppConfig:IsFullscreen()", "false"},
      {"system.AppConfig:IsWidescreen()", "false"},  {"select('#', system.AppConfig:ConfigureFromSaves())", "0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Eval(c.expression), c.value) << c.expression;
  g_Display.m_bWindowed = windowed;

  // The FPS mode is passed as the string '1' and still selects 0.04 s.
  ASSERT_EQ(kit.Run("system.AppConfig:SetFPSLimitI('1')\n"
                    "system.AppConfig:SetWidescreen(true)\n"
                    "system.AppConfig:SetPlayerCount(2, false)\n"),
            "");
  EXPECT_EQ(config.GetFrameTimeLimit(), 0.04f);
  EXPECT_TRUE(config.IsWidescreen());
  EXPECT_EQ(config.GetPlayerCount(), 2);
  EXPECT_FALSE(config.IsSlotActive(2));

  EXPECT_NE(kit.Run("system.AppConfig:SetFullscreen(nil)")
                .find("bad argument #1 to 'SetFullscreen' (bool expected, got nil)"),
            std::string::npos);
  testing::internal::CaptureStdout();
  // Assigning a field prints "Bad stack type" without raising an error and leaves the count at 2.
  EXPECT_EQ(kit.Run("system.AppConfig.Players = 3"), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad stack type\n");
  EXPECT_EQ(config.GetPlayerCount(), 2);
}

// Without a windowed mode the program stays in full screen and says so each time it is asked:
// asked by a script, out of the scripts' output allowance, past which the script is told why.
TEST(AppConfig, WithoutAWindowedModeAScriptIsToldWithinItsOutputAllowance) {
  TestSupport::CScriptTestKit kit;
  CAppConfig config;
  SetExposedField("AppConfig", config);
  ASSERT_FALSE(g_Display.m_Windowed.IsMade());
  testing::internal::CaptureStdout();
  // 20000 lines of 81 bytes come to 1,620,000 bytes, more than the 1 MB the error names, so the
  // output stops short and the script gets the error.
  kit.Run("for i = 1, 20000 do system.AppConfig:SetFullscreen(false) end");
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string line = "SetFullscreen: no windowed mode for the desktop's format: staying in full screen\n";
  EXPECT_EQ(printed.substr(0, line.size()), line);
  ASSERT_FALSE(TestSupport::CScriptTestKit::Errors().empty());
  EXPECT_EQ(TestSupport::CScriptTestKit::Errors().front(),
            "test:1: SetFullscreen: scripts may write at most 1 MB of output");
  EXPECT_LE(printed.size(), kScriptOutputBytes);
  // The printed total must lie between nine tenths of the allowance and the full allowance.
  EXPECT_GT(printed.size(), kScriptOutputBytes / 10 * 9);
  // Cleared so that later tests cannot reach this local config through the system table.
  ClearExposedField("AppConfig");
}
