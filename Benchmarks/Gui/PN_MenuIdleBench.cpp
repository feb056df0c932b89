// The menu left alone on its profile screen for 5 s at the shipped frame limit (20 ms), in
// the program over the demo content: the main thread's CPU time over the wall time, and the
// time from one frame to the next. The baseline runs the same frames without the program's
// own limit and waits them out the way the frame loop once did, re-reading the clock until
// the 20 ms are up; the program's wait sleeps for all but the clock's last tick. Aim: a
// CPU share under a quarter of the baseline's, and frames within 1 ms of the limit on an
// idle machine (the label gives the machine's load while it ran).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchContent.h"
#include "BenchProgram.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Src/Gui/PN_Menu.h"

namespace {

using Clock = std::chrono::steady_clock;

const double kShownSeconds = 5.0;
const double kLimitSeconds = 0.02;

// The shipped start-up without its splash: frame-rate mode 0 is the 20 ms limit, mode 2 none.
std::string Startup(int fpsMode) {
  return "Startup = class()\n"
         "function Startup:SetSequence()\n"
         "  system.AppStart:SetStartDelay(0)\n"
         "  system.AppStart:AddAppState(system.Menu, '', -1)\n"
         "end\n"
         "function Startup:ConfigureApp() system.AppConfig:SetFPSLimitI(" +
         std::to_string(fpsMode) + ") end\n";
}

double ThreadCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// What the pumps of the engine's messages saw, one pump a frame, from the first frame on the
// profile screen until the time is up.
struct SIdleRun {
  const Pannato::CMenu* m_pMenu = nullptr;
  bool m_bBusyWait = false;
  bool m_bStarted = false;
  float m_fLastPump = -1.0f;  // engine clock, for the busy wait
  Clock::time_point m_Start, m_LastFrame;
  double m_fStartCpu = 0.0, m_fCpu = 0.0, m_fWall = 0.0;
  int m_nIntervals = 0, m_nWithinLimit = 0;
  double m_fIntervalSum = 0.0, m_fWorstMiss = 0.0;
};
SIdleRun g_Run;

// The frame loop's old wait, from the end of the frame before.
void BusyWaitOutTheFrame() {
  for (;;) {
    const float elapsed = GetTimeSeconds() - g_Run.m_fLastPump;
    if (elapsed < 0.0f || elapsed >= float(kLimitSeconds)) break;
  }
  g_Run.m_fLastPump = GetTimeSeconds();
}

void CountInterval(Clock::time_point now) {
  const double interval = Seconds(now - g_Run.m_LastFrame);
  const double miss = std::fabs(interval - kLimitSeconds);
  ++g_Run.m_nIntervals;
  g_Run.m_fIntervalSum += interval;
  g_Run.m_nWithinLimit += miss <= 0.001;
  g_Run.m_fWorstMiss = std::max(g_Run.m_fWorstMiss, miss);
}

void OnPump() {
  if (g_Run.m_pMenu->GetCurrentScreen() != Pannato::CMenu::SCREEN_PROFILES) return;
  if (g_Run.m_bBusyWait) BusyWaitOutTheFrame();
  const Clock::time_point now = Clock::now();
  if (!g_Run.m_bStarted) {
    g_Run.m_bStarted = true;
    g_Run.m_Start = now;
    g_Run.m_fStartCpu = ThreadCpuSeconds();
  } else {
    CountInterval(now);
  }
  g_Run.m_LastFrame = now;
  if (Seconds(now - g_Run.m_Start) < kShownSeconds) return;
  g_Run.m_fCpu = ThreadCpuSeconds() - g_Run.m_fStartCpu;
  g_Run.m_fWall = Seconds(now - g_Run.m_Start);
  SetPumpHook(nullptr);
  EnginePostQuit();
}

double g_fBusyWaitShare = 0.0;

void RunIdleMenu(benchmark::State& state, bool busyWait) {
  const CBenchContent content("menu-idle-bench", false);
  std::filesystem::copy(PANNATO_DEMO_CONTENT, content.GetRoot(), std::filesystem::copy_options::recursive);
  const std::string startup = Startup(busyWait ? 2 : 0);
  content.Write("Scripts/AppStartup.lua", {startup.begin(), startup.end()});
  for (auto _ : state) {
    const CFreshSave save(content);
    g_Run = SIdleRun();
    g_Run.m_bBusyWait = busyWait;
    RunProgram(
        content.GetRoot(), [](const SGameStates& states) { g_Run.m_pMenu = states.m_pMenu; }, OnPump);
    std::filesystem::remove_all(content.GetSideFolder("AppData"));
    state.SetIterationTime(g_Run.m_fWall);
  }
  const double share = g_Run.m_fWall > 0.0 ? g_Run.m_fCpu / g_Run.m_fWall : 0.0;
  state.counters["cpu_share"] = share;
  state.counters["frame_ms"] = g_Run.m_nIntervals ? 1000.0 * g_Run.m_fIntervalSum / g_Run.m_nIntervals : 0.0;
  state.counters["worst_miss_ms"] = 1000.0 * g_Run.m_fWorstMiss;
  state.counters["within_1ms"] = g_Run.m_nIntervals ? double(g_Run.m_nWithinLimit) / g_Run.m_nIntervals : 0.0;
  if (busyWait) g_fBusyWaitShare = share;
  if (!busyWait && g_fBusyWaitShare > 0.0) state.counters["of_busy_wait"] = share / g_fBusyWaitShare;
  double load[1] = {0.0};
  char label[96];
  std::snprintf(label, sizeof(label), "load %.1f; aim: under 0.25 of the busy wait",
                getloadavg(load, 1) == 1 ? load[0] : -1.0);
  state.SetLabel(label);
}

}  // namespace

// The baseline first, so that the program's run can give its share of the baseline's.
static void BM_MenuIdle_BusyWait(benchmark::State& state) { RunIdleMenu(state, true); }
BENCHMARK(BM_MenuIdle_BusyWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_MenuIdle(benchmark::State& state) { RunIdleMenu(state, false); }
BENCHMARK(BM_MenuIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
