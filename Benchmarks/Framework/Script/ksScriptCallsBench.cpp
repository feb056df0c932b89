// Calls from native code into scripts and from scripts into native code, each against the
// bare Lua API doing the same in the same run.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>

#include "Framework/App/ksAppConfig.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksScriptManager.h"

namespace {

const char* const kScriptClass =
    "Ticker = {}\n"
    "function Ticker:Tick() self.ticks = self.ticks + 1 end\n"
    "ticker = setmetatable({ticks = 0}, {__index = Ticker})\n";

// A script manager with the ticker of kScriptClass.
struct STickerState {
  STickerState() {
    Kestrom::RunScriptBuffer(&m_Manager.GetLuaState(), kScriptClass, "Ticker");
    m_Ticker = Kestrom::GetLuaField(m_Manager.GetLuaState().GetGlobals(), "ticker");
  }

  Kestrom::CScriptManager m_Manager;
  Kestrom::LuaRef m_Ticker;
};

void BM_CallLuaMethod(benchmark::State& state) {
  STickerState ticker;
  for (auto _ : state) Kestrom::CallLuaMethod(ticker.m_Ticker, "Tick");
  state.SetItemsProcessed(state.iterations());
}

void BM_CallLuaMethod_Baseline(benchmark::State& state) {
  STickerState ticker;
  lua_State* L = ticker.m_Manager.GetLuaState().GetState();
  for (auto _ : state) {
    ticker.m_Ticker.Push();
    lua_getfield(L, -1, "Tick");
    lua_pushvalue(L, -2);
    if (lua_pcall(L, 1, 0, 0) != 0) state.SkipWithError("Tick failed");
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations());
}

const int kCallsPerLoop = 1000;

// What a binding does, with nothing of the binding layer: the configuration from the
// closure, one call, one result.
int RawGetPlayerCount(lua_State* L) {
  lua_pushinteger(L, static_cast<Kestrom::CAppConfig*>(lua_touserdata(L, lua_upvalueindex(1)))->GetPlayerCount());
  return 1;
}

// Runs a script loop of kCallsPerLoop calls, the call given as Lua code, with the
// configuration as system.AppConfig and the raw function as system.RawGetPlayerCount.
void RunCallLoop(benchmark::State& state, const char* call) {
  Kestrom::CScriptManager manager;
  Kestrom::CScriptManager::SetGlobal(&manager);
  Kestrom::CAppConfig config;
  Kestrom::SetExposedField("AppConfig", config);
  lua_State* L = manager.GetLuaState().GetState();
  lua_getglobal(L, "system");
  lua_pushlightuserdata(L, &config);
  lua_pushcclosure(L, RawGetPlayerCount, 1);
  lua_setfield(L, -2, "RawGetPlayerCount");
  lua_pop(L, 1);
  const std::string loop =
      std::string("return function(n) local sum = 0 for i = 1, n do sum = sum + ") + call + " end return sum end";
  luaL_loadstring(L, loop.c_str());
  lua_call(L, 0, 1);
  for (auto _ : state) {
    lua_pushvalue(L, -1);
    lua_pushinteger(L, kCallsPerLoop);
    lua_call(L, 1, 1);
    if (lua_tointeger(L, -1) != 4 * kCallsPerLoop) state.SkipWithError("wrong player count");
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
  Kestrom::CScriptManager::SetGlobal(nullptr);
}

void BM_ExposedMethodCall(benchmark::State& state) { RunCallLoop(state, "system.AppConfig:GetPlayerCount()"); }

void BM_ExposedMethodCall_Baseline(benchmark::State& state) {
  RunCallLoop(state, "system.RawGetPlayerCount(system.AppConfig)");
}

}  // namespace

BENCHMARK(BM_CallLuaMethod);
BENCHMARK(BM_CallLuaMethod_Baseline);
BENCHMARK(BM_ExposedMethodCall);
BENCHMARK(BM_ExposedMethodCall_Baseline);
