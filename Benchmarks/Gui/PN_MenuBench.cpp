// One frame of the menu on the profile screen of a fresh save (the event pump, the menu's
// Update and PostUpdate, its scene drawn and presented) in the program over the demo content
// without a frame-rate limit, against a bare engine frame, in the offscreen GL context.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BenchContent.h"
#include "BenchEngine.h"
#include "BenchProgram.h"
#include "Fulcra/Program/Engine.h"
#include "Src/Gui/PN_Menu.h"

namespace {

// The demo's start-up without the splash and without a frame-rate limit.
const char* const kStartup =
    "Startup = class()\n"
    "function Startup:SetSequence() system.AppStart:AddAppState(system.Menu, '', -1) end\n"
    "function Startup:ConfigureApp() system.AppConfig:SetFPSLimitI(2) end\n";

// The frames between two pumps of the engine's messages: from the first frame on the profile
// screen each pump ends one timed frame, and the end of the timing quits the program.
struct SFrameClock {
  benchmark::State* m_pState = nullptr;
  const Pannato::CMenu* m_pMenu = nullptr;
  bool m_bTimed = false;
};
SFrameClock g_Clock;

void EndFrame() {
  if (g_Clock.m_bTimed || g_Clock.m_pMenu->GetCurrentScreen() != Pannato::CMenu::SCREEN_PROFILES) return;
  if (g_Clock.m_pState->KeepRunning()) return;
  g_Clock.m_bTimed = true;
  EnginePostQuit();
}

}  // namespace

static void BM_MenuFrame(benchmark::State& state) {
  const CBenchContent content("menu-bench", false);
  std::filesystem::copy(PANNATO_DEMO_CONTENT, content.GetRoot(), std::filesystem::copy_options::recursive);
  content.Write("Scripts/AppStartup.lua", {kStartup, kStartup + strlen(kStartup)});
  const char* const appData = getenv("APPDATA");
  const std::string kept = appData ? appData : "";
  setenv("APPDATA", content.GetSideFolder("AppData").c_str(), 1);  // a fresh save: the profile screen
  RunProgram(
      content.GetRoot(),
      [&](const SGameStates& states) {
        g_Clock = {&state, states.m_pMenu, false};
      },
      EndFrame);
  if (appData) {
    setenv("APPDATA", kept.c_str(), 1);
  } else {
    unsetenv("APPDATA");
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_MenuFrame_Baseline(benchmark::State& state) {
  RunInStartedEngine([&] {
    for (auto _ : state) BareEngineFrame();
  });
}
BENCHMARK(BM_MenuFrame_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
