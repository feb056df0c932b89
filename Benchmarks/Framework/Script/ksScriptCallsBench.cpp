// Calls from native code into scripts and from scripts into native code, each against the
// bare Lua API doing the same in the same run.
#include <benchmark/benchmark.h>
#include <lua.hpp>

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

}  // namespace

BENCHMARK(BM_CallLuaMethod);
BENCHMARK(BM_CallLuaMethod_Baseline);
