/*
 * Tests for the Lua reference helpers: copying a LuaRef, taking stack values, getting, setting and
 * clearing fields, calling functions and methods, and the stack guard. The fixture owns a
 * CScriptTestKit, and every helper works on that kit's Lua state. Global looks a name up in the
 * state's globals table. Text renders any referenced value through Lua's tostring, so assertions
 * compare plain strings. Errors raised during calls are read back through CScriptTestKit::Errors,
 * and several tests also check that the stack height is left unchanged.
 */
#include "Framework/Script/ksLuaFunctionInl.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "Support/ScriptTestKit.h"

using Kestrom::LuaRef;
using TestSupport::CScriptTestKit;

namespace {

class LuaRoutines : public testing::Test {
 protected:
  // A reference to a global's value.
  LuaRef Global(const char* name) { return Kestrom::GetLuaField(m_Kit.Manager().GetLuaState().GetGlobals(), name); }

  // tostring of a referenced value.
  std::string Text(const LuaRef& value) {
    // Pushes tostring and then the value, so lua_call finds the function just below its single
    // argument; the one result is copied into a std::string before lua_pop removes it, which
    // leaves the stack as it was.
    lua_getglobal(m_Kit.L(), "tostring");
    value.Push();
    lua_call(m_Kit.L(), 1, 1);
    std::string text = lua_tostring(m_Kit.L(), -1);
    lua_pop(m_Kit.L(), 1);
    return text;
  }

  CScriptTestKit m_Kit;
};

}  // namespace

TEST_F(LuaRoutines, ACopyHasItsOwnReferenceAndOutlivesNothingOfTheOriginal) {
  ASSERT_EQ(m_Kit.Run("value = {name = 'kept'}"), "");
  LuaRef original = Global("value");
  {
    LuaRef copy(original);
    // Copy construction and assignment each give a distinct index rather than sharing the
    // original's, so dropping one leaves the others valid.
    EXPECT_NE(copy.GetIndex(), original.GetIndex());
    LuaRef assigned;
    assigned = original;
    EXPECT_NE(assigned.GetIndex(), original.GetIndex());
  }
  // Once the copies are destroyed and the global is cleared and collected, only original keeps the
  // table alive; reading "kept" shows the copies released nothing of it.
  ASSERT_EQ(m_Kit.Run("value = nil; collectgarbage()"), "");
  EXPECT_EQ(Text(Kestrom::GetLuaField(original, "name")), "kept");
}

TEST_F(LuaRoutines, TakeReferencesAStackValueAndNilLeavesTheReferenceEmpty) {
  lua_State* L = m_Kit.L();
  const int top = lua_gettop(L);
  lua_pushinteger(L, 5);
  LuaRef kept;
  // With false the value is referenced but stays on the stack; with true it is referenced and
  // popped, which brings the height back to top.
  kept.Take(-1, false);
  EXPECT_EQ(lua_gettop(L), top + 1);
  LuaRef taken;
  taken.Take(-1, true);
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(Text(taken), "5");
  lua_pushnil(L);
  // Taking a nil gives an empty reference, the same result as looking up an unset global.
  taken.Take(-1, true);
  EXPECT_TRUE(taken.IsEmpty());
  EXPECT_TRUE(Global("nothing").IsEmpty());
}

TEST_F(LuaRoutines, FieldsAreSetNumberedAndCleared) {
  LuaRef table = Kestrom::NewLuaTable();
  Kestrom::SetLuaNumberField(table, "Count", 12);
  // A table may reference itself; both renderings show the same tostring text because they are one
  // table.
  Kestrom::SetLuaField(table, "Self", table);
  EXPECT_EQ(Text(Kestrom::GetLuaField(table, "Count")), "12");
  EXPECT_EQ(Text(Kestrom::GetLuaField(table, "Self")), Text(table));
  // ClearLuaGlobal works on any table reference, not only the globals table; afterwards the field
  // reads back as empty.
  Kestrom::ClearLuaGlobal(table, "Count");
  EXPECT_TRUE(Kestrom::GetLuaField(table, "Count").IsEmpty());
  // A reference to something that is no table takes no fields.
  ASSERT_EQ(m_Kit.Run("number = 3"), "");
  // Nothing is asserted here; the call only has to return without a Lua error escaping.
  Kestrom::SetLuaNumberField(Global("number"), "x", 1);
}

TEST_F(LuaRoutines, ClearLuaMetatableStripsTheValueAndReleases) {
  ASSERT_EQ(m_Kit.Run("object = setmetatable({}, {__index = {Name = 'meta'}})"), "");
  LuaRef object = Global("object");
  // The metatable is removed from the table itself, so the script's own global no longer finds
  // Name through __index.
  object.ClearLuaMetatable();
  EXPECT_TRUE(object.IsEmpty());
  EXPECT_EQ(m_Kit.Eval("object.Name"), "nil");
}

TEST_F(LuaRoutines, FunctionsAndMethodsAreCalledProtected) {
  ASSERT_EQ(m_Kit.Run("function Double(x) return x * 2 end\n"
                      "function Record(a, b, flag) recorded = tostring(a) .. tostring(b) .. tostring(flag) end\n"
                      "Class = {}\n"
                      "function Class:Tick() self.ticks = (self.ticks or 0) + 1 end\n"
                      "function Class:Fail() error('failed', 0) end\n"
                      "Class.Number = 1\n"
                      "Class.Callable = setmetatable({}, {__call = function(self, object) object.called = true end})\n"
                      "object = setmetatable({}, {__index = Class})"),
            "");
  lua_pushinteger(m_Kit.L(), 21);
  LuaRef argument;
  argument.Take(-1, true);
  EXPECT_EQ(Text(Kestrom::CallLuaFunction(Global("Double"), argument)), "42");

  // Record receives 21, the Double function and true. Only the first two characters, "21", are
  // compared, because the text of a function differs from run to run.
  Kestrom::CallLuaFunction(Global("Record"), argument, Global("Double"), true);
  EXPECT_EQ(m_Kit.Eval("recorded:sub(1, 2)"), "21");
  m_Kit.Run("recorded = nil");
  // An empty function reference is not called at all: recorded stays nil, and no error is
  // recorded.
  Kestrom::CallLuaFunction(LuaRef(), argument, argument, true);
  EXPECT_EQ(m_Kit.Eval("recorded"), "nil");

  LuaRef object = Global("object");
  EXPECT_TRUE(Kestrom::HasLuaMethod(object, "Tick"));
  EXPECT_FALSE(Kestrom::HasLuaMethod(object, "Missing"));
  Kestrom::CallLuaMethod(object, "Tick");
  Kestrom::CallLuaMethod(object, "Tick");
  // A missing method is skipped silently: ticks stays at 2 and Errors stays empty.
  Kestrom::CallLuaMethod(object, "Missing");
  EXPECT_EQ(m_Kit.Eval("object.ticks"), "2");
  EXPECT_TRUE(CScriptTestKit::Errors().empty());

  // A table with __call counts as callable, so it runs with object passed through and sets called.
  Kestrom::CallLuaMethod(object, "Callable");
  EXPECT_EQ(m_Kit.Eval("object.called"), "true");
  EXPECT_TRUE(CScriptTestKit::Errors().empty());

  // Three errors follow in order: Fail's message, Lua's own message for calling the missing global
  // (that call also returns an empty reference), and a method name bound to a number.
  Kestrom::CallLuaMethod(object, "Fail");
  EXPECT_TRUE(Kestrom::CallLuaFunction(Global("Missing"), argument).IsEmpty());
  Kestrom::CallLuaMethod(object, "Number");
  ASSERT_EQ(CScriptTestKit::Errors().size(), 3u);
  EXPECT_EQ(CScriptTestKit::Errors()[0], "failed");
  EXPECT_NE(CScriptTestKit::Errors()[1].find("attempt to call a nil value"), std::string::npos);
  EXPECT_EQ(CScriptTestKit::Errors()[2], "method Number is a number value, not a function");
}

TEST_F(LuaRoutines, MethodLookUpsNeverRaiseOutsideAProtectedCall) {
  ASSERT_EQ(m_Kit.Run("number = 1\n"
                      "bare = io.stdout\n"
                      "raising = setmetatable({}, {__index = function() error('no fields', 0) end})\n"
                      "deep = {}\n"
                      "for i = 1, 250 do deep = setmetatable({}, {__index = deep}) end"),
            "");
  const int top = lua_gettop(m_Kit.L());
  // A number, an absent global and a 250-level __index chain all report no method, and calling
  // Tick on them must not raise past the helpers.
  for (const char* name : {"number", "missing", "deep"}) {
    EXPECT_FALSE(Kestrom::HasLuaMethod(Global(name), "Tick")) << name;
    Kestrom::CallLuaMethod(Global(name), "Tick");
  }
  EXPECT_TRUE(Kestrom::HasLuaMethod(Global("bare"), "write"));
  EXPECT_FALSE(Kestrom::HasLuaMethod(Global("raising"), "Tick"));
  EXPECT_EQ(lua_gettop(m_Kit.L()), top);
  // The chain too long to follow and the failing __index are script errors.
  ASSERT_EQ(CScriptTestKit::Errors().size(), 3u);
  // The deep chain fails twice, once in HasLuaMethod and once in CallLuaMethod, giving entries 0
  // and 1. The raising __index gives entry 2, while io.stdout finds write through its metatable
  // without any error.
  EXPECT_NE(CScriptTestKit::Errors()[0].find("loop in gettable"), std::string::npos);
  EXPECT_EQ(CScriptTestKit::Errors()[2], "no fields");
}

TEST_F(LuaRoutines, TheStackGuardCutsBackAndNeverGrows) {
  lua_State* L = m_Kit.L();
  lua_pushinteger(L, 1);
  lua_pushinteger(L, 2);
  const int top = lua_gettop(L);
  {
    // Destroying the guard cuts the stack back to the height recorded at construction. It never
    // pushes anything to refill values popped below that height, so the second block ends two
    // lower.
    Kestrom::CLuaStackGuard guard(L);
    lua_pushinteger(L, 3);
    lua_pushinteger(L, 4);
  }
  EXPECT_EQ(lua_gettop(L), top);
  {
    Kestrom::CLuaStackGuard guard(L);
    lua_pop(L, 2);
  }
  EXPECT_EQ(lua_gettop(L), top - 2);
}

// The framework's writes into script tables run no script code: a __newindex that a script
// gave the table, which would run outside every budget, is passed by.
TEST_F(LuaRoutines, FieldsAreStoredRawRunningNoScriptCode) {
  ASSERT_EQ(m_Kit.Run("guarded = setmetatable({}, {__newindex = function() error('the metamethod ran') end})"), "");
  const LuaRef table = Global("guarded");
  // None of the three writes triggers __newindex, so no error is recorded; rawget then confirms
  // what was stored.
  Kestrom::SetLuaNumberField(table, "cleared", 5);
  Kestrom::ClearLuaGlobal(table, "cleared");
  Kestrom::SetLuaNumberField(table, "kept", 7);
  EXPECT_TRUE(CScriptTestKit::Errors().empty());
  EXPECT_EQ(m_Kit.Eval("rawget(guarded, 'kept')"), "7");
  EXPECT_EQ(m_Kit.Eval("rawget(guarded, 'cleared')"), "nil");
}
