#include "Framework/Script/ksScriptTimeLimit.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace Kestrom {

namespace {

// Often enough that a check comes within a millisecond, rarely enough to cost nothing; a
// call into a library function or a native method is checked as it starts.
const int kInstructionsPerCheck = 10000;
const int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;

double g_fDeadline = 0.0;
double g_fShowLeft = 0.0;
bool g_bRunning = false;
bool g_bExpired = false;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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
    : m_fOuterDeadline(g_fDeadline),
      m_fOuterShowLeft(g_fShowLeft),
      m_bOuterRunning(g_bRunning),
      m_bOuterExpired(g_bExpired) {
  g_fDeadline = Now() + kScriptTimeBudgetSeconds;
  g_fShowLeft = kScriptShowSeconds;
  g_bRunning = true;
  g_bExpired = false;
  InstallScriptTimeLimit(L);
}

CScriptCallTime::~CScriptCallTime() {
  g_fDeadline = m_fOuterDeadline;
  g_fShowLeft = m_fOuterShowLeft;
  g_bRunning = m_bOuterRunning;
  g_bExpired = m_bOuterExpired;
}

bool IsScriptCallRunning() { return g_bRunning; }

bool IsPastScriptTime() { return g_bRunning && (g_bExpired || Now() > g_fDeadline); }

void RaiseIfPastScriptTime(lua_State* L) {
  if (IsPastScriptTime()) RaisePastTime(L, 1);
}

CScriptShowTime::CScriptShowTime() : m_fStart(Now()) {}

CScriptShowTime::~CScriptShowTime() {
  if (!g_bRunning) return;
  const double shown = std::min(Now() - m_fStart, g_fShowLeft);
  g_fShowLeft -= shown;
  g_fDeadline += shown;
}

bool CScriptShowTime::IsOver() const { return g_bRunning && Now() - m_fStart >= g_fShowLeft; }

}  // namespace Kestrom
