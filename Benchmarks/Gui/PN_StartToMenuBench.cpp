// The program's start on a fresh save, from the engine's entry to the first presented frame
// of the menu (its profile screen), over the demo content loose and packed, against a bare
// engine start (window, device, one cleared frame) timed the same way. The aim is under a
// second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchContent.h"
#include "BenchEngine.h"
#include "BenchProgram.h"
#include "Fulcra/Program/Engine.h"
#include "Src/Gui/PN_Menu.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped start-up without its splash.
const char* const kStartup =
    "Startup = class()\n"
    "function Startup:SetSequence()\n"
    "  system.AppStart:SetStartDelay(0)\n"
    "  system.AppStart:AddAppState(system.Menu, '', -1)\n"
    "end\n"
    "function Startup:ConfigureApp() system.AppConfig:SetFPSLimitI(0) end\n";
const char* const kAim = "aim: under 1000 ms";

struct SStartClock {
  const Pannato::CMenu* m_pMenu = nullptr;
  Clock::time_point m_Start;
  Clock::time_point m_MenuShown;
};
SStartClock g_Start;

// The loop pumps after it presents: a screen shown at this pump was drawn in the frame before.
void NoteMenuFrame() {
  if (g_Start.m_pMenu->GetCurrentScreen() == Pannato::CMenu::SCREEN_NONE) return;
  g_Start.m_MenuShown = Clock::now();
  SetPumpHook(nullptr);
  EnginePostQuit();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

static void BM_StartToMenu(benchmark::State& state) {
  const bool packed = state.range(0) != 0;
  const CBenchContent content("start-bench", false);
  std::filesystem::copy(PANNATO_DEMO_CONTENT, content.GetRoot(), std::filesystem::copy_options::recursive);
  content.Write("Scripts/AppStartup.lua", {kStartup, kStartup + strlen(kStartup)});
  std::string error;
  if (packed && !PackFolder(content.GetRoot(), content.GetRoot(), SArchiveOptions(), error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    const CFreshSave save(content);
    g_Start.m_Start = Clock::now();
    RunProgram(
        content.GetRoot(), [](const SGameStates& states) { g_Start.m_pMenu = states.m_pMenu; }, NoteMenuFrame, packed);
    std::filesystem::remove_all(content.GetSideFolder("AppData"));
    state.SetIterationTime(Seconds(g_Start.m_Start, g_Start.m_MenuShown));
  }
  state.SetLabel(kAim);
}
BENCHMARK(BM_StartToMenu)
    ->ArgName("packed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_StartToMenu_Baseline(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Clock::time_point shown;
    RunInStartedEngine([&] {
      BareEngineFrame();
      shown = Clock::now();
    });
    state.SetIterationTime(Seconds(start, shown));
  }
}
// Both archive modes start the same bare engine; the argument pairs each with its program run.
BENCHMARK(BM_StartToMenu_Baseline)
    ->ArgName("packed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
