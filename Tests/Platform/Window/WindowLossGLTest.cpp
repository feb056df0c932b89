// A window of the program on a virtual display, taken away by another client of the server.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "Platform/Window/GLSurface.h"
#include "Platform/Window/Window.h"
#include "Support/ProgramWindow.h"
#include "Support/ScopedEnvironment.h"
#include "Support/VirtualDisplay.h"

using namespace Platform;

namespace {

// The swaps of a window that is gone fail on the server; the close must come long before.
const int kFrameLimit = 2000;
const std::chrono::seconds kShowLimit(30);

std::vector<uint32_t> g_lossMessages;

intptr_t RecordLossMessage(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  g_lossMessages.push_back(id);
  return DefaultWindowProcedure(window, id, wParam, lParam);
}

bool LossMessageCame(uint32_t id) {
  return std::find(g_lossMessages.begin(), g_lossMessages.end(), id) != g_lossMessages.end();
}

bool ModeIsTheDesktops() {
  SDL_DisplayMode current;
  SDL_DisplayMode desktop;
  return SDL_GetCurrentDisplayMode(0, &current) == 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
         std::memcmp(&current, &desktop, sizeof current) == 0;
}

}  // namespace

// Full screen at the desktop's size leaves the display in its mode. Destroyed from outside
// while it draws, the window is closed as the close button of its frame closes it, and the
// program lives on to end as it chooses.
TEST(WindowLoss, AFullScreenWindowDestroyedFromOutsideIsClosedInTheDesktopsMode) {
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool") || !IsInstalled("openbox")) {
    GTEST_SKIP() << "needs Xvfb, xdotool and openbox (scripts/deps.sh)";
  }
  CVirtualDisplay display(1280, 1024);
  ASSERT_FALSE(display.GetName().empty());
  CScopedEnvironment x("DISPLAY", display.GetName().c_str());
  CScopedEnvironment driver("SDL_VIDEODRIVER", "x11");
  CWindowManager manager(display.GetName(), EWindowManager::kOpenbox);
  ASSERT_TRUE(manager.IsRunning());
  CProgramWindow outside(display.GetName());
  Window* window = CreateGameWindow("Pannato", 1024, 768, RecordLossMessage);
  ASSERT_NE(window, nullptr) << GLSurface::GetCreateError();
  DisplayMode desktop;
  ASSERT_TRUE(GetDesktopMode(0, desktop));
  ASSERT_TRUE(SetWindowFullScreen(window, 0, desktop));
  ShowWindow(window);
  EXPECT_TRUE(ModeIsTheDesktops());

  ASSERT_TRUE(outside.Find("Pannato", kShowLimit));
  outside.DestroyFromOutside();
  GLSurface* surface = GetWindowSurface(window);
  g_lossMessages.clear();
  for (int frame = 0; frame < kFrameLimit && !LossMessageCame(kMsgDestroy); ++frame) {
    ASSERT_TRUE(surface->MakeCurrent());
    surface->Swap();
    surface->ReleaseCurrent();
    Message message;
    while (PeekMessage(message) && message.id != kMsgQuit) DispatchMessage(message);
  }
  EXPECT_TRUE(LossMessageCame(kMsgSysCommand)) << "the close of its frame";
  if (!LossMessageCame(kMsgDestroy)) {
    ADD_FAILURE() << "the window is still open";
    DestroyWindow(window);
  }
}
