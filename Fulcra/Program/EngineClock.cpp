#include "Fulcra/Program/EngineClock.h"

#include "Fulcra/Program/CFrameTimer.h"
#include "Platform/System/Clock.h"
#include "Platform/System/Lock.h"
#include "Platform/System/Thread.h"

std::atomic<uint64_t> g_nClockBase{0};
std::atomic<uint64_t> g_nClockPauseStart{0};

namespace {

// The loading thread resumes the clock when it begins a frame while the main thread
// pauses, resumes and reads it: base and pause start change together.
Platform::Lock g_clockLock;

std::atomic<bool> g_bStepped{false};
std::atomic<double> g_fSteppedPass{kSteppedPassSeconds};
std::atomic<uint64_t> g_nSteppedPasses{0};

}  // namespace

float GetTimeSeconds() {
  if (g_bStepped) return static_cast<float>(static_cast<double>(g_nSteppedPasses) * g_fSteppedPass);
  Platform::LockGuard guard(g_clockLock);
  const uint64_t pauseStart = g_nClockPauseStart;
  const uint64_t now = pauseStart != 0 ? pauseStart : Platform::TimeMs();
  return static_cast<float>(static_cast<double>(now - g_nClockBase) * 0.001);
}

void SleepSeconds(float seconds) {
  if (seconds > 0.0f) Platform::SleepMs(static_cast<uint32_t>(seconds * 1000.0f));
}

int GetUtcDayOfMonth() { return Platform::UtcDayOfMonth(); }

void PauseClock() {
  Platform::LockGuard guard(g_clockLock);
  if (g_nClockPauseStart == 0) g_nClockPauseStart = Platform::TimeMs();
}

void ResumeClock() {
  Platform::LockGuard guard(g_clockLock);
  if (g_nClockPauseStart == 0) return;
  g_nClockBase += Platform::TimeMs() - g_nClockPauseStart;
  g_nClockPauseStart = 0;
}

void SetSteppedClock(bool stepped, double passSeconds) {
  g_nSteppedPasses = 0;
  g_fSteppedPass = passSeconds;
  g_bStepped = stepped;
}

bool IsSteppedClock() { return g_bStepped; }

void AdvanceSteppedClock() {
  if (g_bStepped) ++g_nSteppedPasses;
}

bool IsClockPaused() { return g_nClockPauseStart != 0; }

void RestartEngineClock() {
  {
    Platform::LockGuard guard(g_clockLock);
    const uint64_t now = Platform::TimeMs();
    g_nClockBase = now;
    // Restarted while rendering is suspended: the clock stands at 0 until it resumes,
    // instead of reading a pause that began before its new base.
    if (g_nClockPauseStart != 0) g_nClockPauseStart = now;
  }
  if (g_pFrameTimer) g_pFrameTimer->Reset();
}
