#include "Framework/Script/ksScriptTimeLimit.h"

#include <lua.hpp>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace Kestrom {

namespace {

// Often enough that a check comes within a millisecond, rarely enough to cost nothing; a
// call into a library function or a native method is checked as it starts.
const int kInstructionsPerCheck = 10000;
const int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;

// Reading the thread's own processor time asks the kernel, so the checks read it at most
// this often (in seconds of the wall clock, which costs nothing to read).
const double kWorkCheckInterval = 0.001;

double g_fWorkDeadline = 0.0;
double g_fWaitDeadline = 0.0;
double g_fLastWorkCheck = 0.0;
double g_fShowLeft = 0.0;
bool g_bRunning = false;
bool g_bExpired = false;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The processor time of the main thread: a busy machine stretches the wall clock of the same
// work many times over, but not this.
double WorkNow() {
  timespec time;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

bool IsPastWork(double now) {
  if (now - g_fLastWorkCheck < kWorkCheckInterval) return false;
  g_fLastWorkCheck = now;
  return WorkNow() > g_fWorkDeadline;
}

void CheckHook(lua_State* L, lua_Debug* ar);

// level: where the script is, 0 for the running function, 1 for its caller.
[[noreturn]] void RaisePastTime(lua_State* L, int level) {
  g_bExpired = true;
  // Once expired, every instruction raises, so that a pcall in the script can't keep it going.
  lua_sethook(L, CheckHook, kHookMask, 1);
  luaL_where(L, level);
  lua_pushfstring(L, "ran past its time budget of %d seconds", kScriptTimeBudgetSeconds);
  lua_concat(L, 2);
  lua_error(L);
  abort();  // lua_error does not return
}

void CheckHook(lua_State* L, lua_Debug* ar) {
  if (IsPastScriptTime()) RaisePastTime(L, ar->event == LUA_HOOKCALL ? 1 : 0);
}

}  // namespace

void InstallScriptTimeLimit(lua_State* L) { lua_sethook(L, CheckHook, kHookMask, kInstructionsPerCheck); }

CScriptCallTime::CScriptCallTime(lua_State* L)
    : m_fOuterWorkDeadline(g_fWorkDeadline),
      m_fOuterWaitDeadline(g_fWaitDeadline),
      m_fOuterShowLeft(g_fShowLeft),
      m_bOuterRunning(g_bRunning),
      m_bOuterExpired(g_bExpired) {
  g_fWorkDeadline = WorkNow() + kScriptTimeBudgetSeconds;
  g_fWaitDeadline = Now() + kScriptWaitSeconds;
  g_fShowLeft = kScriptShowSeconds;
  g_bRunning = true;
  g_bExpired = false;
  InstallScriptTimeLimit(L);
}

CScriptCallTime::~CScriptCallTime() {
  g_fWorkDeadline = m_fOuterWorkDeadline;
  g_fWaitDeadline = m_fOuterWaitDeadline;
  g_fShowLeft = m_fOuterShowLeft;
  g_bRunning = m_bOuterRunning;
  g_bExpired = m_bOuterExpired;
}

bool IsScriptCallRunning() { return g_bRunning; }

bool IsPastScriptTime() {
  if (!g_bRunning) return false;
  if (g_bExpired) return true;
  const double now = Now();
  return now > g_fWaitDeadline || IsPastWork(now);
}

void RaiseIfPastScriptTime(lua_State* L) {
  if (IsPastScriptTime()) RaisePastTime(L, 1);
}

CScriptShowTime::CScriptShowTime() : m_fStart(Now()), m_fWorkStart(WorkNow()) {}

CScriptShowTime::~CScriptShowTime() {
  if (!g_bRunning) return;
  const double shown = std::min(Now() - m_fStart, g_fShowLeft);
  g_fShowLeft -= shown;
  g_fWaitDeadline += shown;
  g_fWorkDeadline += std::min(WorkNow() - m_fWorkStart, shown);
}

bool CScriptShowTime::IsOver() const { return g_bRunning && Now() - m_fStart >= g_fShowLeft; }

}  // namespace Kestrom
