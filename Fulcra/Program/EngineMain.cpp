#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Fulcra/Program/EngineArguments.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/System/CommandLine.h"
#include "Platform/System/Thread.h"
#include "Platform/Window/Window.h"

SEngineDisplay g_Display;
std::atomic<bool> g_bAppActive{false};
std::thread::id g_MainThreadId;

namespace {

const uint32_t kWaitMs = 100;

void ResetDisplayState() {
  g_Display = SEngineDisplay{};
  g_bAppActive = false;
  g_bReadyToRender = false;
  g_pDevice = nullptr;
  ResetCloseRequest();
}

}  // namespace

uint32_t ReadMultisampleArgument(const char* commandLine) {
  const char* word = strstr(commandLine, "-multisample");
  if (!word) return 0;
  const long count = strtol(word + strlen("-multisample"), nullptr, 10);
  return static_cast<uint32_t>(std::clamp(count, 0L, 8L));
}

int EngineMain(int argumentCount, const char* const* arguments, GameMainFunction gameMain) {
  g_MainThreadId = std::this_thread::get_id();
  ResetDisplayState();
  Platform::SetCommandLine(argumentCount, arguments);
  g_Display.m_nMultisample = ReadMultisampleArgument(Platform::GetCommandLineText());
  CopyArguments();
  g_Display.m_bWindowed = true;
  g_Display.m_bShowCursor = true;
  if (!g_pFrameTimer) g_pFrameTimer = new CFrameTimer;
  EngineCreateWindowAndDevice();
  // The window shows once the game has chosen its screen mode (ShowGameWindow); the program
  // is the active one from here, as showing the window would make it.
  Platform::PostMessage(g_Display.m_pWindow, Platform::kMsgActivateApp, 1, 0);
  while (!g_Display.m_bDeviceReady) {
    if (!EngineUpdate()) break;
    Platform::SleepMs(kWaitMs);
  }
  if (EngineUpdate()) gameMain(g_nArgumentCount);
  EngineShutdown();
  // The close that ended this run is not one asked of what the process does next.
  ResetCloseRequest();
  return 0;
}
