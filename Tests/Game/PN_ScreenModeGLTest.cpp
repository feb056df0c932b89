/*
 * Runs the engine with callbacks that apply the game's screen mode, then checks the camera
 * projection, wide-screen flag and windowed state it leaves. The windowed case uses the default
 * display; the full-screen cases use virtual X displays. Apply builds a temporary camera, makes it
 * current, applies the mode and copies the results into g_Result before clearing the current
 * camera. The tests read g_Result after RunEngine returns. The full-screen callbacks end with
 * EngineSetWindowed(0). The third test records one size check per step in g_Shown, using the
 * window reached through g_pWindow.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_ScreenMode.h"
#include "Support/EngineFixture.h"
#include "Support/ProgramWindow.h"
#include "Support/ScopedEnvironment.h"
#include "Support/VirtualDisplay.h"

namespace {

struct SModeResult {
  float m_fAspect = 0.0f;
  int32_t m_nKind = -1;
  bool m_bWide = true;
  bool m_bWindowed = false;
  bool m_bProjectionDirty = false;
};

SModeResult g_Result;

SModeResult Apply(bool fullScreen) {
  CViewCamera camera(0.01f, 1000.0f);
  SetCurrentCamera(&camera);
  camera.Apply();
  // In the windowed case the wide flag starts set, so the false the test expects has to come from
  // ApplyScreenMode.
  SetWideScreenDisplay(!fullScreen);
  Pannato::ApplyScreenMode(fullScreen);
  const SModeResult result = {camera.GetAspect(), camera.GetKind(), IsWideScreenDisplay(), IsEngineWindowed(),
                              camera.m_bProjectionDirty};
  SetCurrentCamera(nullptr);
  return result;
}

void ApplyWindowed(int) { g_Result = Apply(false); }

void ApplyFullScreen(int) {
  g_Result = Apply(true);
  EngineSetWindowed(0);
}

struct SScreenStep {
  bool m_bFullScreen;
  SWindowSize m_Size;
};

// A window that starts windowed goes full screen, back to a window, and full screen again.
const SScreenStep kOffAndOn[] = {{true, {1280, 1024}}, {false, {1024, 768}}, {true, {1280, 1024}}};
// The test sets g_pWindow only while RunEngine runs, and the callback uses it to find and measure
// the program window. g_Shown keeps one result per step of kOffAndOn, so a shorter list means the
// window was never found.
CProgramWindow* g_pWindow = nullptr;
std::vector<testing::AssertionResult> g_Shown;

void SwitchFullScreenOffAndOn(int) {
  // The window shows once the game has chosen its screen mode: here a window first.
  Pannato::ApplyScreenMode(false);
  // If the window never appears, no step runs and g_Shown stays empty, which the test reports as
  // no window titled Pannato.
  if (!g_pWindow->Find("Pannato", std::chrono::seconds(10))) return;
  for (const SScreenStep& step : kOffAndOn) {
    Pannato::ApplyScreenMode(step.m_bFullScreen);
    // As the display shows it, once the window manager has answered.
    g_Shown.push_back(g_pWindow->WaitForSize(step.m_Size, std::chrono::seconds(10)));
  }
  EngineSetWindowed(0);
}

}  // namespace

TEST(ScreenMode, AWindowOf1024Is4To3AndNotWide) {
  ASSERT_EQ(TestSupport::RunEngine(ApplyWindowed), 0);
  EXPECT_NEAR(g_Result.m_fAspect, 1.3333f, 1e-4f);
  EXPECT_EQ(g_Result.m_nKind, PROJECTION_CUSTOM);
  EXPECT_FALSE(g_Result.m_bWide);
  EXPECT_TRUE(g_Result.m_bWindowed);
  EXPECT_TRUE(g_Result.m_bProjectionDirty);
}

// The camera takes the shape of the desktop's 4:3 frame: the 3D scene reaches past it.
TEST(ScreenMode, FullScreenOnA1280By720DesktopDrawsInItsFrame) {
  // The test skips rather than fails when the virtual display server is missing.
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1280, 720);
  ASSERT_FALSE(display.GetName().empty());
  CScopedEnvironment x("DISPLAY", display.GetName().c_str());
  CScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  ASSERT_EQ(TestSupport::RunEngine(ApplyFullScreen), 0);
  EXPECT_NEAR(g_Result.m_fAspect, 1.3333f, 1e-3f);
  EXPECT_EQ(g_Result.m_nKind, PROJECTION_CUSTOM);
  EXPECT_FALSE(g_Result.m_bWide);
  EXPECT_FALSE(g_Result.m_bWindowed);
}

TEST(ScreenMode, FullScreenSwitchedOnAgainTakesTheDesktopsSize) {
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool") || !IsInstalled("evilwm")) {
    GTEST_SKIP() << "needs Xvfb, xdotool and evilwm (scripts/deps.sh)";
  }
  CVirtualDisplay display(1280, 1024);
  ASSERT_FALSE(display.GetName().empty());
  CScopedEnvironment x("DISPLAY", display.GetName().c_str());
  CScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  // A running window manager is required here, because the size checks wait for it to answer each
  // mode change.
  CWindowManager manager(display.GetName());
  ASSERT_TRUE(manager.IsRunning());
  CProgramWindow window(display.GetName());
  g_pWindow = &window;
  ASSERT_EQ(TestSupport::RunEngine(SwitchFullScreenOffAndOn), 0);
  g_pWindow = nullptr;
  ASSERT_EQ(g_Shown.size(), std::size(kOffAndOn)) << "no window titled Pannato";
  for (size_t i = 0; i < g_Shown.size(); ++i) EXPECT_TRUE(g_Shown[i]) << "step " << i;
}
