#include "Framework/Script/ksScriptTimeLimit.h"

#include <lua.hpp>

#include <chrono>

namespace Kestrom {

namespace {

// Often enough that a check comes within a millisecond, rarely enough to cost nothing.
const int kInstructionsPerCheck = 10000;

double g_fStart = 0.0;
bool g_bRunning = false;
bool g_bExpired = false;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void CountHook(lua_State* L, lua_Debug* ar) {
  if (!g_bRunning) return;
  if (!g_bExpired && Now() - g_fStart <= kScriptTimeBudgetSeconds) return;
  // Once expired, every instruction raises, so that a pcall in the script can't keep it going.
  g_bExpired = true;
  lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  lua_getinfo(L, "Sl", ar);
  lua_pushfstring(L, "%s:%d: ran past its time budget of %d seconds", ar->short_src, ar->currentline,
                  kScriptTimeBudgetSeconds);
  lua_error(L);
}

}  // namespace

void InstallScriptTimeLimit(lua_State* L) { lua_sethook(L, CountHook, LUA_MASKCOUNT, kInstructionsPerCheck); }

CScriptCallTime::CScriptCallTime(lua_State* L)
    : m_fOuterStart(g_fStart), m_bOuterRunning(g_bRunning), m_bOuterExpired(g_bExpired) {
  g_fStart = Now();
  g_bRunning = true;
  g_bExpired = false;
  InstallScriptTimeLimit(L);
}

CScriptCallTime::~CScriptCallTime() {
  g_fStart = m_fOuterStart;
  g_bRunning = m_bOuterRunning;
  g_bExpired = m_bOuterExpired;
}

double PauseScriptTime() { return Now(); }

void ResumeScriptTime(double pausedAt) { g_fStart += Now() - pausedAt; }

}  // namespace Kestrom
