#pragma once

#include <cstdint>

#include "Framework/Script/ksLuaRef.h"

struct lua_State;

namespace Kestrom {

// Small routines over registry references, all on the current Lua state; without one they
// do nothing and give empty references. Errors of called script code go to the
// script-error callback. Field look-ups never raise: a value that cannot be indexed has no
// fields, and a look-up that fails (an __index function raising, an endless __index chain)
// is a script error and finds nothing.

LuaRef NewLuaTable();
// Empty when the field is nil.
LuaRef GetLuaField(const LuaRef& table, const char* name);
// Stored raw: the framework's writes into its tables run no script code (no __newindex).
// Nothing happens when the reference holds no table.
void SetLuaField(const LuaRef& table, const char* name, const LuaRef& value);
void SetLuaNumberField(const LuaRef& table, const char* name, int32_t value);
// Stores nil in the field.
void ClearLuaGlobal(const LuaRef& table, const char* name);

// Calls the function below its arguments on the stack. False when it raised: the error
// went to the script-error callback and nothing of the call stays on the stack.
bool LuaProtectedCall(int argumentCount, int resultCount);
// function(argument); the result, empty when the call failed.
LuaRef CallLuaFunction(const LuaRef& function, const LuaRef& argument);
// function(first, second, flag); nothing happens when the function reference is empty.
void CallLuaFunction(const LuaRef& function, const LuaRef& first, const LuaRef& second, bool flag);
// instance:name() when the instance has such a field; a field that can't be called is a
// script error naming the method ("method SetSequence is a number value, not a function").
void CallLuaMethod(const LuaRef& instance, const char* name);
bool HasLuaMethod(const LuaRef& instance, const char* name);
// Whether the value is a function or has a metatable's __call.
bool IsLuaCallable(const LuaRef& value);

// Cuts the stack back to the depth it had when the guard was made, when it has grown.
class CLuaStackGuard {
 public:
  explicit CLuaStackGuard(lua_State* L);
  ~CLuaStackGuard();
  CLuaStackGuard(const CLuaStackGuard&) = delete;
  CLuaStackGuard& operator=(const CLuaStackGuard&) = delete;

 private:
  lua_State* m_pState;
  int m_nTop;
};

}  // namespace Kestrom
