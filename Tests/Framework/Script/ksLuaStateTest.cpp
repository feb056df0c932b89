/*
 * Tests for the Lua state itself: which libraries are opened, the '.me' global that points back at
 * the state, which state counts as current, running script buffers, the allocator's memory cap,
 * and how script errors are reported. Most tests use CScriptTestKit, whose error callback differs
 * from CScriptManager::ScriptError and collects errors for Errors() to read. The death tests build
 * a bare CScriptManager instead, so a script error exits the process with code 1.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptManager.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"

using Kestrom::CLuaState;
using Kestrom::GetCurrentLuaState;
using Kestrom::LuaRef;
using TestSupport::CScriptTestKit;

TEST(LuaState, OpensTheLibrariesScriptsUseAndNothingThatRunsCommandsOrNativeCode) {
  CScriptTestKit kit;
  const struct {
    const char* expression;
    const char* value;
  } kCases[] = {
      {"type(os)", "nil"},
      {"type(io)", "table"},
      {"type(debug)", "table"},
      {"type(string)", "table"},
      {"type(table)", "table"},
      {"type(math)", "table"},
      {"type(package)", "table"},
      {"type(coroutine)", "table"},
      {"type(require)", "function"},
      {"type(io.popen)", "nil"},
      {"type(package.loadlib)", "nil"},
      {"type(io.open)", "function"},
  };
  // os, io.popen and package.loadlib must be absent, while io.open, require and the remaining
  // standard tables stay available.
  for (const auto& c : kCases) EXPECT_EQ(kit.Eval(c.expression), c.value) << c.expression;
}

TEST(LuaState, IoOpenStillReadsAFile) {
  CTempFolder folder;
  const std::string path = folder.Write("note.txt", "first line\nsecond");
  CScriptTestKit kit;
  // '*l' reads one line without its newline, so only "first line" comes back.
  EXPECT_EQ(kit.Eval("io.open('" + path + "'):read('*l')"), "first line");
}

TEST(LuaState, DotMeLeadsBackToTheStateUnlessAScriptReplacedIt) {
  CScriptTestKit kit;
  CLuaState& state = kit.Manager().GetLuaState();
  // GetExposedSelf reads the '.me' global and returns the state only when that global holds the
  // expected light userdata.
  EXPECT_EQ(Kestrom::GetExposedSelf(kit.L()), &state);
  EXPECT_EQ(kit.Eval("type(_G['.me'])"), "userdata");

  // A full userdata, a number or another light userdata under ".me" is not the state.
  for (const char* forged : {"_G['.me'] = io.stdout", "_G['.me'] = 7", "_G['.me'] = nil"}) {
    EXPECT_EQ(kit.Run(forged), "") << forged;
    EXPECT_EQ(Kestrom::GetExposedSelf(kit.L()), nullptr) << forged;
  }
  // A light userdata holding the raw lua_State pointer, rather than the state object, is rejected
  // as well.
  lua_pushlightuserdata(kit.L(), kit.L());
  lua_setglobal(kit.L(), ".me");
  EXPECT_EQ(Kestrom::GetExposedSelf(kit.L()), nullptr);
}

TEST(LuaState, IsCurrentFromItsMakingAndLeavesNoCurrentStateWhenDestroyed) {
  // A CLuaState becomes current as soon as it is constructed; deleting it clears both the current
  // state and the current lua_State.
  CLuaState* state = new CLuaState();
  EXPECT_EQ(GetCurrentLuaState(), state);
  LuaRef table = Kestrom::NewLuaTable();
  EXPECT_FALSE(table.IsEmpty());
  delete state;
  EXPECT_EQ(GetCurrentLuaState(), nullptr);
  EXPECT_EQ(Kestrom::GetCurrentLua(), nullptr);
  // Without a state every reference operation does nothing.
  table.Push();
  LuaRef copy(table);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_TRUE(Kestrom::NewLuaTable().IsEmpty());
  table.Release();
  EXPECT_TRUE(table.IsEmpty());
}

TEST(LuaState, RunScriptBufferRunsOrHandsTheErrorNamingTheChunkToTheCallback) {
  CScriptTestKit kit;
  CLuaState& state = kit.Manager().GetLuaState();
  const int top = lua_gettop(kit.L());

  // The return value is 0 on success and 1 on a load or runtime error. Each message names the
  // chunk as [string "name"]:line.
  EXPECT_EQ(Kestrom::RunScriptBuffer(&state, "ran = 1", "Scripts\\Good.lua"), 0);
  EXPECT_EQ(kit.Eval("ran"), "1");
  EXPECT_TRUE(CScriptTestKit::Errors().empty());

  EXPECT_EQ(Kestrom::RunScriptBuffer(&state, "x = = 1", "Scripts\\Broken.lua"), 1);
  EXPECT_EQ(Kestrom::RunScriptBuffer(&state, "error('stop')", "Scripts\\Raises.lua"), 1);
  // An error value that is no text is named by its type and where it was raised.
  EXPECT_EQ(Kestrom::RunScriptBuffer(&state, "error({})", "Scripts\\Table.lua"), 1);
  ASSERT_EQ(CScriptTestKit::Errors().size(), 3u);
  EXPECT_NE(CScriptTestKit::Errors()[0].find("[string \"Scripts\\Broken.lua\"]:1:"), std::string::npos);
  EXPECT_NE(CScriptTestKit::Errors()[1].find("[string \"Scripts\\Raises.lua\"]:1: stop"), std::string::npos);
  EXPECT_EQ(CScriptTestKit::Errors()[2], "[string \"Scripts\\Table.lua\"]:1: error object is a table value");
  // The stack returns to its starting height even after the failed runs.
  EXPECT_EQ(lua_gettop(kit.L()), top);
}

// While script code runs, the interpreter holds at most its limit; native code is never
// refused, and shrinking never fails.
TEST(LuaAllocator, RefusesGrowthPastTheLimitOnlyWhileScriptCodeRuns) {
  const size_t limit = Kestrom::kScriptMemoryLimit;
  size_t inUse = 0;
  // Outside any script call, native allocation past the cap succeeds: inUse reaches limit + 1.
  void* native = Kestrom::LuaAllocator(&inUse, nullptr, 0, limit + 1);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(inUse, limit + 1);
  CLuaState state;
  {
    // While the call timer exists, growth past the cap returns nullptr, but shrinking native from
    // limit + 1 bytes to 100 succeeds and sets inUse to 100.
    const Kestrom::CScriptCallTime call(state.GetState());
    EXPECT_EQ(Kestrom::LuaAllocator(&inUse, nullptr, 0, 1), nullptr);
    EXPECT_EQ(Kestrom::LuaAllocator(&inUse, native, limit + 1, limit + 2), nullptr);
    native = Kestrom::LuaAllocator(&inUse, native, limit + 1, 100);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(inUse, 100u);
    // 100 + (limit - 100) equals the limit exactly, so one more byte is refused. Freeing with size
    // 0 returns nullptr and subtracts limit - 100, which is why inUse reads 100 after the block.
    void* rest = Kestrom::LuaAllocator(&inUse, nullptr, 0, limit - 100);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(Kestrom::LuaAllocator(&inUse, nullptr, 0, 1), nullptr);
    EXPECT_EQ(Kestrom::LuaAllocator(&inUse, rest, limit - 100, 0), nullptr);
  }
  EXPECT_EQ(inUse, 100u);
  Kestrom::LuaAllocator(&inUse, native, 100, 0);
  EXPECT_EQ(inUse, 0u);
}

TEST(LuaState, AScriptPastItsMemoryIsAScriptErrorAndTheNextCallRuns) {
  CScriptTestKit kit;
  const std::string doubling = "local s = string.rep('x', 2^20) while true do s = s .. s end";
  // The string doubles until it passes the cap; the reported error appends the limit to Lua's
  // message.
  EXPECT_EQ(kit.Run(doubling), "not enough memory: scripts may hold 64 MB");
  // Inside pcall the script sees only Lua's bare "not enough memory", and the next run succeeds.
  EXPECT_EQ(kit.Run("local ok, message = pcall(function() " + doubling + " end) caught = message"), "");
  EXPECT_EQ(kit.Eval("caught"), "not enough memory");
  EXPECT_EQ(kit.Run("collectgarbage() kept = string.rep('y', 2^20)"), "");
  // After collection the state holds well under 8 MB, which shows the earlier growth was released.
  EXPECT_LT(kit.Manager().GetLuaState().GetMemoryInUse(), size_t{8} << 20);
}

// Each EXPECT_EXIT block runs in a child process. The default callback, a null callback and an
// error raised outside any protected call must each exit with code 1 and print the matching
// message.
TEST(LuaStateDeathTest, ScriptErrorsAreFatal) {
  // The manager's default callback.
  EXPECT_EXIT(
      {
        Kestrom::CScriptManager manager;
        Kestrom::RunScriptBuffer(&manager.GetLuaState(), "error('boom', 0)", "chunk");
      },
      testing::ExitedWithCode(1), "ksScriptManager\\.cpp\\([0-9]+\\): Script error: boom");
  // No callback at all.
  EXPECT_EXIT(
      {
        Kestrom::CScriptManager manager;
        Kestrom::SetScriptErrorCallback(nullptr);
        Kestrom::RunScriptBuffer(&manager.GetLuaState(), "error('boom', 0)", "chunk");
      },
      testing::ExitedWithCode(1), "ksLuaState\\.cpp\\([0-9]+\\): Lua nError: boom\n");
  // An error outside any protected call.
  EXPECT_EXIT(
      {
        Kestrom::CScriptManager manager;
        lua_State* L = manager.GetLuaState().GetState();
        lua_pushnil(L);
        lua_getfield(L, -1, "field");
      },
      testing::ExitedWithCode(1),
      "ksScriptManager\\.cpp\\([0-9]+\\): Lua panic, error happend outside protected environment\\. Error: "
      "\"attempt to index a nil value\"");
}

TEST(LuaState, TheCallbackCanBeReadSetAndReset) {
  CScriptTestKit kit;
  Kestrom::ScriptErrorCallback recording = Kestrom::GetScriptErrorCallback();
  // The kit installs its own callback; resetting restores CScriptManager::ScriptError, and the
  // kit's callback is put back so later errors are still collected.
  EXPECT_NE(recording, &Kestrom::CScriptManager::ScriptError);
  Kestrom::ResetScriptErrorCallback();
  EXPECT_EQ(Kestrom::GetScriptErrorCallback(), &Kestrom::CScriptManager::ScriptError);
  Kestrom::SetScriptErrorCallback(recording);
}
