/*
 * Keeps LuaRef's registry slot through copies, moves and release, always on the state current at
 * each call. A copy pushes the value and takes a slot of its own, a move hands the slot over, and
 * release or destruction frees it.
 */
#include "Framework/Script/ksLuaRef.h"

#include <lua.hpp>

#include "Framework/Script/ksLuaState.h"

namespace Kestrom {

LuaRef::LuaRef(const LuaRef& other) {
  lua_State* L = GetCurrentLua();
  if (!L || other.IsEmpty()) return;
  other.Push();
  m_nIndex = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaRef& LuaRef::operator=(const LuaRef& other) {
  // Builds a temporary copy and move-assigns it, so the old slot is freed and the new one is taken
  // over.
  if (this != &other) *this = LuaRef(other);
  return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
  if (this != &other) {
    Release();
    m_nIndex = other.m_nIndex;
    other.m_nIndex = kNone;
  }
  return *this;
}

LuaRef::~LuaRef() { Release(); }

void LuaRef::Push() const {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  if (IsEmpty()) {
    lua_pushnil(L);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_nIndex);
  }
}

void LuaRef::Release() {
  lua_State* L = GetCurrentLua();
  if (L && !IsEmpty()) luaL_unref(L, LUA_REGISTRYINDEX, m_nIndex);
  m_nIndex = kNone;
}

void LuaRef::Take(int stackIndex, bool remove) {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  Release();
  lua_pushvalue(L, stackIndex);
  // luaL_ref pops the pushed copy, so the original stays at stackIndex for the remove below.
  m_nIndex = luaL_ref(L, LUA_REGISTRYINDEX);
  if (remove) lua_remove(L, stackIndex);
}

void LuaRef::ClearLuaMetatable() {
  lua_State* L = GetCurrentLua();
  if (!L || IsEmpty()) return;
  Push();
  lua_pushnil(L);
  // Setting nil as the metatable removes it.
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
  Release();
}

}  // namespace Kestrom
