#include "Framework/Script/ksScriptRestrictions.h"

#include <lua.hpp>

#include <cstring>
#include <initializer_list>

namespace Kestrom {

namespace {

// Every wrapper is a closure over the library's function (upvalue 1) and its full name, as
// "io.open" (upvalue 2).
const char* WrappedName(lua_State* L) { return lua_tostring(L, lua_upvalueindex(2)); }

// Calls the library's function with the wrapper's arguments and gives all its results.
int CallWrapped(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Reading modes only.
int OpenForReading(lua_State* L) {
  const char* mode = luaL_optstring(L, 2, "r");
  if (strcmp(mode, "r") != 0 && strcmp(mode, "rb") != 0) {
    return luaL_error(L, "%s: scripts may not write files (mode \"%s\")", WrappedName(L), mode);
  }
  return CallWrapped(L);
}

// Without an argument it still answers the current output, which stays the standard output.
int OutputWithoutArgument(lua_State* L) {
  if (!lua_isnoneornil(L, 1)) return luaL_error(L, "%s: scripts may not write files", WrappedName(L));
  return CallWrapped(L);
}

int Refused(lua_State* L) { return luaL_error(L, "%s: not open to scripts", WrappedName(L)); }

// The matcher recurses once for each capture and each single character or class followed
// by '?', '*', '+' or '-'. Every such character counts: escaped ones and those inside sets
// too, which makes the count an upper bound.
int RecursingItems(const char* pattern, size_t length) {
  int count = 0;
  for (size_t i = 0; i < length; ++i) {
    if (pattern[i] != '\0' && strchr("()?*+-", pattern[i]) != nullptr) ++count;
  }
  return count;
}

// The pattern is the second argument; a find with a true fourth one is plain and never recurses.
int CheckedPatternCall(lua_State* L) {
  const bool plain = strcmp(WrappedName(L), "string.find") == 0 && lua_toboolean(L, 4);
  size_t length = 0;
  const char* pattern = lua_isstring(L, 2) ? lua_tolstring(L, 2, &length) : nullptr;
  if (!plain && pattern != nullptr && RecursingItems(pattern, length) > kMaxPatternItems) {
    return luaL_error(L, "%s: pattern too complex", WrappedName(L));
  }
  return CallWrapped(L);
}

void Wrap(lua_State* L, const char* library, const char* name, lua_CFunction wrapper) {
  lua_getglobal(L, library);
  lua_getfield(L, -1, name);
  lua_pushfstring(L, "%s.%s", library, name);
  lua_pushcclosure(L, wrapper, 2);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace

void RestrictScriptLibraries(lua_State* L) {
  Wrap(L, LUA_IOLIBNAME, "open", OpenForReading);
  Wrap(L, LUA_IOLIBNAME, "output", OutputWithoutArgument);
  Wrap(L, LUA_IOLIBNAME, "tmpfile", Refused);
  Wrap(L, LUA_DBLIBNAME, "sethook", Refused);
  for (const char* name : {"find", "match", "gmatch", "gsub"}) Wrap(L, LUA_STRLIBNAME, name, CheckedPatternCall);
}

}  // namespace Kestrom
