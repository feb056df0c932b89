#include "Framework/Script/ksLuaFunctionInl.h"

#include <lua.hpp>

#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptTimeLimit.h"

namespace Kestrom {

namespace {

bool ProtectedCall(lua_State* L, int argumentCount, int resultCount) {
  const CScriptCallTime time(L);
  const int status = lua_pcall(L, argumentCount, resultCount, 0);
  if (status == 0) return true;
  ReportScriptError(L, status);
  return false;
}

// (holder, key) -> holder[key]; raises what the look-up raises.
int GetFieldRaising(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

// Whether the value at the index can be called: a function, or a value whose metatable has
// __call.
bool IsCallable(lua_State* L, int index) {
  if (lua_isfunction(L, index)) return true;
  if (!luaL_getmetafield(L, index, "__call")) return false;
  lua_pop(L, 1);
  return true;
}

// (instance, name): instance:name() when the instance has such a field. No line of a script
// holds the call, so a field that can't be called is named.
int CallMethodRaising(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_gettable(L, 1);
  if (lua_isnil(L, -1)) return 0;
  if (!IsCallable(L, -1)) {
    return luaL_error(L, "method %s is a %s value, not a function", lua_tostring(L, 2), luaL_typename(L, -1));
  }
  lua_pushvalue(L, 1);
  lua_call(L, 1, 0);
  return 0;
}

// The registry keys of the helpers above: the addresses of these bytes.
char g_GetFieldKey;
char g_CallMethodKey;

// Pushes a native helper that the registry keeps, so that no call makes a closure.
void PushHelper(lua_State* L, char* key, lua_CFunction helper) {
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_tocfunction(L, -1) == helper) return;
  lua_pop(L, 1);
  lua_pushcfunction(L, helper);
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the helper and its two arguments, the referenced value and the name; false, with
// nothing pushed, when the value cannot be indexed (no table, no metatable).
bool PushFieldCall(lua_State* L, char* key, lua_CFunction helper, const LuaRef& holder, const char* name) {
  PushHelper(L, key, helper);
  holder.Push();
  if (!lua_istable(L, -1)) {
    if (!lua_getmetatable(L, -1)) {
      lua_pop(L, 2);
      return false;
    }
    lua_pop(L, 1);
  }
  lua_pushstring(L, name);
  return true;
}

// Pops the value, leaving a reference to it.
LuaRef TakeTop() {
  LuaRef value;
  value.Take(-1, true);
  return value;
}

}  // namespace

LuaRef NewLuaTable() {
  lua_State* L = GetCurrentLua();
  if (!L) return {};
  lua_newtable(L);
  return TakeTop();
}

LuaRef GetLuaField(const LuaRef& table, const char* name) {
  lua_State* L = GetCurrentLua();
  if (!L || !PushFieldCall(L, &g_GetFieldKey, GetFieldRaising, table, name) || !ProtectedCall(L, 2, 1)) return {};
  return TakeTop();
}

void SetLuaField(const LuaRef& table, const char* name, const LuaRef& value) {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  table.Push();
  if (lua_istable(L, -1)) {
    lua_pushstring(L, name);
    value.Push();
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

void SetLuaNumberField(const LuaRef& table, const char* name, int32_t value) {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  lua_pushinteger(L, value);
  SetLuaField(table, name, TakeTop());
}

void ClearLuaGlobal(const LuaRef& table, const char* name) { SetLuaField(table, name, LuaRef()); }

bool LuaProtectedCall(int argumentCount, int resultCount) {
  lua_State* L = GetCurrentLua();
  return L && ProtectedCall(L, argumentCount, resultCount);
}

LuaRef CallLuaFunction(const LuaRef& function, const LuaRef& argument) {
  lua_State* L = GetCurrentLua();
  if (!L) return {};
  function.Push();
  argument.Push();
  if (!LuaProtectedCall(1, 1)) return {};
  return TakeTop();
}

void CallLuaFunction(const LuaRef& function, const LuaRef& first, const LuaRef& second, bool flag) {
  lua_State* L = GetCurrentLua();
  if (!L || function.IsEmpty()) return;
  function.Push();
  first.Push();
  second.Push();
  lua_pushboolean(L, flag);
  LuaProtectedCall(3, 0);
}

void CallLuaMethod(const LuaRef& instance, const char* name) {
  lua_State* L = GetCurrentLua();
  if (L && PushFieldCall(L, &g_CallMethodKey, CallMethodRaising, instance, name)) ProtectedCall(L, 2, 0);
}

bool HasLuaMethod(const LuaRef& instance, const char* name) { return !GetLuaField(instance, name).IsEmpty(); }

bool IsLuaCallable(const LuaRef& value) {
  lua_State* L = GetCurrentLua();
  if (!L) return false;
  value.Push();
  const bool callable = IsCallable(L, -1);
  lua_pop(L, 1);
  return callable;
}

CLuaStackGuard::CLuaStackGuard(lua_State* L) : m_pState(L), m_nTop(L ? lua_gettop(L) : 0) {}

CLuaStackGuard::~CLuaStackGuard() {
  if (m_pState && lua_gettop(m_pState) > m_nTop) lua_settop(m_pState, m_nTop);
}

}  // namespace Kestrom
