#include "Framework/Script/ksScriptTimeLimit.h"

#include <lua.hpp>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Kestrom {

namespace {

// Often enough that a check comes within a millisecond, rarely enough to cost nothing; a
// call into a library function or a native method is checked as it starts.
const int kInstructionsPerCheck = 10000;
const int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;
// Time found past in the script's own instructions ends the script at its next call, or after
// as many instructions: the next read of a loop of reads then raises the error, naming its file.
const int kInstructionsToNextCall = 100;

// Reading the thread's own processor time asks the kernel, so the checks read it at most
// this often (in seconds of the wall clock, which costs nothing to read).
const double kWorkCheckInterval = 0.001;
// Asking whether to stop pumps the window's messages: a few times a second is soon enough for
// a player who closed the window.
const double kStopCheckInterval = 0.05;

double RealWall() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The processor time of the main thread: a busy machine stretches the wall clock of the same
// work many times over, but not this.
double RealWork() {
  timespec time;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

ScriptClock g_pWall = RealWall;
ScriptClock g_pWork = RealWork;

// What ended the running call's script code.
enum class EPast { NONE, CALL, STARTUP, WAIT, STOP };

struct SCallBudget {
  bool m_bRunning = false;
  EPast m_ePast = EPast::NONE;
  double m_fWorkDeadline = 0.0;
  double m_fWaitDeadline = 0.0;
  double m_fShowLeft = 0.0;
  double m_fLastWorkCheck = 0.0;
};

struct SStartupBudget {
  bool m_bActive = false;
  bool m_bStopped = false;
  double m_fWorkDeadline = 0.0;
  double m_fLastStopCheck = 0.0;
  std::function<bool()> m_StopRequested;
};

SCallBudget g_Call;
SStartupBudget g_Startup;
std::vector<lua_CFunction> g_TimedInside;

bool IsStopRequested(double now) {
  if (!g_Startup.m_bActive || !g_Startup.m_StopRequested || now - g_Startup.m_fLastStopCheck < kStopCheckInterval) {
    return false;
  }
  g_Startup.m_fLastStopCheck = now;
  g_Startup.m_bStopped = g_Startup.m_StopRequested();
  return g_Startup.m_bStopped;
}

EPast PastWork(double now) {
  if (now - g_Call.m_fLastWorkCheck < kWorkCheckInterval) return EPast::NONE;
  g_Call.m_fLastWorkCheck = now;
  const double work = g_pWork();
  if (work > g_Call.m_fWorkDeadline) return EPast::CALL;
  if (g_Startup.m_bActive && work > g_Startup.m_fWorkDeadline) return EPast::STARTUP;
  return EPast::NONE;
}

EPast FindPast() {
  const double now = g_pWall();
  if (now > g_Call.m_fWaitDeadline) return EPast::WAIT;
  if (IsStopRequested(now)) return EPast::STOP;
  return PastWork(now);
}

void PushPastText(lua_State* L) {
  switch (g_Call.m_ePast) {
    case EPast::STARTUP:
      lua_pushfstring(L, "start-up scripts ran past their time budget of %d seconds", kScriptStartupBudgetSeconds);
      return;
    case EPast::WAIT:
      lua_pushfstring(L, "waited past the wall-clock limit of %d seconds", kScriptWaitSeconds);
      return;
    case EPast::STOP:
      lua_pushliteral(L, "stopped: the program is closing");
      return;
    default:
      lua_pushfstring(L, "ran past its time budget of %d seconds", kScriptTimeBudgetSeconds);
  }
}

void CheckHook(lua_State* L, lua_Debug* ar);

// Pushes "<script>:<line>: " for the nearest script function from the level up; false when
// there is none.
bool PushPlaceFrom(lua_State* L, int level) {
  lua_Debug ar;
  for (; lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "Sl", &ar);
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
      return true;
    }
  }
  return false;
}

// The place of the nearest script function from the level up, else the running function's
// (a script function that native code is calling), else "".
void PushScriptPlace(lua_State* L, int level) {
  if (!PushPlaceFrom(L, level) && !PushPlaceFrom(L, 0)) lua_pushliteral(L, "");
}

// level: where to look for the script's line from, 0 for the running function, 1 for its
// caller; doing: what the native function that ran out was doing, or null.
[[noreturn]] void RaisePastTime(lua_State* L, int level, const char* doing = nullptr) {
  // Once expired, every instruction raises, so that a pcall in the script can't keep it going.
  lua_sethook(L, CheckHook, kHookMask, 1);
  PushScriptPlace(L, level);
  lua_pushfstring(L, "%s%s", doing ? doing : "", doing ? ": " : "");
  PushPastText(L);
  lua_concat(L, 3);
  lua_error(L);
  abort();  // lua_error does not return
}

// Whether the function a call event calls raises the budget's error itself.
bool IsCallTimedInside(lua_State* L, lua_Debug* ar) {
  lua_getinfo(L, "f", ar);
  const lua_CFunction function = lua_tocfunction(L, -1);
  lua_pop(L, 1);
  return function && std::find(g_TimedInside.begin(), g_TimedInside.end(), function) != g_TimedInside.end();
}

void CheckHook(lua_State* L, lua_Debug* ar) {
  if (!IsPastScriptTime()) return;
  if (ar->event != LUA_HOOKCOUNT) {
    if (IsCallTimedInside(L, ar)) return;
    RaisePastTime(L, ar->event == LUA_HOOKCALL ? 1 : 0);
  }
  if (lua_gethookcount(L) == kInstructionsPerCheck) {
    lua_sethook(L, CheckHook, kHookMask, kInstructionsToNextCall);
    return;
  }
  RaisePastTime(L, 0);
}

}  // namespace

void InstallScriptTimeLimit(lua_State* L) { lua_sethook(L, CheckHook, kHookMask, kInstructionsPerCheck); }

CScriptCallTime::CScriptCallTime(lua_State* L) : m_bOutermost(!g_Call.m_bRunning) {
  if (!m_bOutermost) return;
  const double now = g_pWall();
  g_Call.m_bRunning = true;
  g_Call.m_ePast = g_Startup.m_bStopped ? EPast::STOP : EPast::NONE;
  g_Call.m_fWorkDeadline = g_pWork() + kScriptTimeBudgetSeconds;
  g_Call.m_fWaitDeadline = now + kScriptWaitSeconds;
  g_Call.m_fShowLeft = kScriptShowSeconds;
  g_Call.m_fLastWorkCheck = now - kWorkCheckInterval;
  InstallScriptTimeLimit(L);
}

CScriptCallTime::~CScriptCallTime() {
  if (m_bOutermost) g_Call = SCallBudget();
}

CScriptStartupTime::CScriptStartupTime(std::function<bool()> stopRequested) {
  g_Startup.m_bActive = true;
  g_Startup.m_bStopped = false;
  g_Startup.m_fWorkDeadline = g_pWork() + kScriptStartupBudgetSeconds;
  g_Startup.m_fLastStopCheck = g_pWall();
  g_Startup.m_StopRequested = std::move(stopRequested);
}

CScriptStartupTime::~CScriptStartupTime() { g_Startup = SStartupBudget(); }

bool IsScriptCallRunning() { return g_Call.m_bRunning; }

bool IsPastScriptTime() {
  if (!g_Call.m_bRunning) return false;
  if (g_Call.m_ePast == EPast::NONE) g_Call.m_ePast = FindPast();
  return g_Call.m_ePast != EPast::NONE;
}

bool IsScriptStartupStopped() { return g_Startup.m_bStopped; }

void MarkTimedInside(int (*function)(lua_State* L)) {
  if (std::find(g_TimedInside.begin(), g_TimedInside.end(), function) == g_TimedInside.end()) {
    g_TimedInside.push_back(function);
  }
}

void RaiseIfPastScriptTime(lua_State* L) {
  if (IsPastScriptTime()) RaisePastTime(L, 1);
}

void RaiseIfPastScriptTime(lua_State* L, const char* doing) {
  if (IsPastScriptTime()) RaisePastTime(L, 1, doing);
}

CScriptShowTime::CScriptShowTime() : m_fStart(g_pWall()), m_fWorkStart(g_pWork()) {}

CScriptShowTime::~CScriptShowTime() {
  if (!g_Call.m_bRunning) return;
  const double shown = std::min(g_pWall() - m_fStart, g_Call.m_fShowLeft);
  g_Call.m_fShowLeft -= shown;
  g_Call.m_fWaitDeadline += shown;
  const double work = std::min(g_pWork() - m_fWorkStart, shown);
  g_Call.m_fWorkDeadline += work;
  if (g_Startup.m_bActive) g_Startup.m_fWorkDeadline += work;
}

bool CScriptShowTime::IsOver() const { return g_Call.m_bRunning && g_pWall() - m_fStart >= g_Call.m_fShowLeft; }

void SetScriptClocks(ScriptClock wall, ScriptClock work) {
  g_pWall = wall ? wall : RealWall;
  g_pWork = work ? work : RealWork;
}

double GetScriptWorkTime() { return g_pWork(); }

}  // namespace Kestrom
