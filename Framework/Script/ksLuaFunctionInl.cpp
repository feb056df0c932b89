#include "Framework/Script/ksLuaFunctionInl.h"

#include <lua.hpp>

#include "Framework/Script/ksLuaState.h"

namespace Kestrom {

namespace {

// As deep as Lua itself follows __index tables before it gives up.
const int kIndexChainLimit = 100;

bool ProtectedCall(lua_State* L, int argumentCount, int resultCount) {
  if (lua_pcall(L, argumentCount, resultCount, 0) == 0) return true;
  ReportScriptError(L);
  return false;
}

int GetFieldRaising(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

void PushFieldProtected(lua_State* L, int index, const char* name) {
  lua_pushcfunction(L, GetFieldRaising);
  lua_pushvalue(L, index);
  lua_pushstring(L, name);
  if (!ProtectedCall(L, 2, 1)) lua_pushnil(L);
}

bool HasMetatable(lua_State* L, int index) {
  if (!lua_getmetatable(L, index)) return false;
  lua_pop(L, 1);
  return true;
}

// Pops the value, leaving a reference to it.
LuaRef TakeTop() {
  LuaRef value;
  value.Take(-1, true);
  return value;
}

}  // namespace

void PushLuaField(lua_State* L, int index, const char* name) {
  lua_pushvalue(L, index);  // the holder searched
  // Tables and chains of __index tables are searched raw, as Lua would, with no call.
  for (int depth = 0; depth < kIndexChainLimit && lua_istable(L, -1); ++depth) {
    lua_pushstring(L, name);
    lua_rawget(L, -2);  // holder, field
    if (!lua_isnil(L, -1) || !lua_getmetatable(L, -2)) {
      lua_remove(L, -2);
      return;
    }
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);  // holder, nil, metatable, handler
    if (lua_isnil(L, -1)) {
      lua_pop(L, 2);
      lua_remove(L, -2);
      return;
    }
    if (!lua_istable(L, -1)) {
      lua_pop(L, 3);
      break;
    }
    lua_replace(L, -4);
    lua_pop(L, 2);
  }
  const int holder = lua_gettop(L);
  if (lua_istable(L, holder) || HasMetatable(L, holder)) {
    PushFieldProtected(L, holder, name);
  } else {
    lua_pushnil(L);
  }
  lua_remove(L, holder);
}

LuaRef NewLuaTable() {
  lua_State* L = GetCurrentLua();
  if (!L) return {};
  lua_newtable(L);
  return TakeTop();
}

LuaRef GetLuaField(const LuaRef& table, const char* name) {
  lua_State* L = GetCurrentLua();
  if (!L) return {};
  table.Push();
  PushLuaField(L, -1, name);
  LuaRef field = TakeTop();
  lua_pop(L, 1);
  return field;
}

void SetLuaField(const LuaRef& table, const char* name, const LuaRef& value) {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  table.Push();
  if (lua_istable(L, -1)) {
    lua_pushstring(L, name);
    value.Push();
    lua_settable(L, -3);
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
  if (!L) return;
  instance.Push();
  PushLuaField(L, -1, name);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 2);
    return;
  }
  lua_insert(L, -2);
  LuaProtectedCall(1, 0);
}

bool HasLuaMethod(const LuaRef& instance, const char* name) {
  lua_State* L = GetCurrentLua();
  if (!L) return false;
  instance.Push();
  PushLuaField(L, -1, name);
  const bool found = !lua_isnil(L, -1);
  lua_pop(L, 2);
  return found;
}

CLuaStackGuard::CLuaStackGuard(lua_State* L) : m_pState(L), m_nTop(L ? lua_gettop(L) : 0) {}

CLuaStackGuard::~CLuaStackGuard() {
  if (m_pState && lua_gettop(m_pState) > m_nTop) lua_settop(m_pState, m_nTop);
}

}  // namespace Kestrom
