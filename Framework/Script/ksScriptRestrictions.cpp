#include "Framework/Script/ksScriptRestrictions.h"

#include <lua.hpp>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Framework/Script/ksScriptPatterns.h"
#include "Framework/Script/ksScriptTimeLimit.h"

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

// A terminal, a pipe or a device can keep a reader waiting for ever, where no hook reaches
// it; opening a named pipe already waits. Only regular files are read (a path that names
// nothing is left to the library's own failure).
void CheckRegularFile(lua_State* L, const char* path) {
  struct stat status;
  if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
    luaL_error(L, "%s: \"%s\" is not a regular file", WrappedName(L), path);
  }
}

// The io library's file at a stack index is the standard input.
bool IsStandardInput(lua_State* L, int index) {
  void* block = lua_touserdata(L, index);
  if (!block || !lua_getmetatable(L, index)) return false;
  luaL_getmetatable(L, LUA_FILEHANDLE);
  const bool file = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return file && *static_cast<FILE**>(block) == stdin;
}

// The default input of io.read and io.lines is the first field of the environment that the
// io library gives its functions, as the wrapped one.
bool IsDefaultInputStandard(lua_State* L) {
  lua_getfenv(L, lua_upvalueindex(1));
  lua_rawgeti(L, -1, 1);
  const bool standard = IsStandardInput(L, -1);
  lua_pop(L, 2);
  return standard;
}

int RefuseStandardInput(lua_State* L) {
  return luaL_error(L, "%s: scripts may not read the standard input", WrappedName(L));
}

// Reading modes only.
int OpenForReading(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  const char* mode = luaL_optstring(L, 2, "r");
  if (strcmp(mode, "r") != 0 && strcmp(mode, "rb") != 0) {
    return luaL_error(L, "%s: scripts may not write files (mode \"%s\")", WrappedName(L), mode);
  }
  CheckRegularFile(L, path);
  return CallWrapped(L);
}

// io.input: a file name is opened.
int NamedInput(lua_State* L) {
  if (lua_isstring(L, 1)) CheckRegularFile(L, lua_tostring(L, 1));
  return CallWrapped(L);
}

// io.lines: a file name is opened, no file name reads the default input.
int LinesOfNamedOrDefaultInput(lua_State* L) {
  return lua_isnoneornil(L, 1) && IsDefaultInputStandard(L) ? RefuseStandardInput(L) : NamedInput(L);
}

int ReadDefaultInput(lua_State* L) { return IsDefaultInputStandard(L) ? RefuseStandardInput(L) : CallWrapped(L); }

// read and lines of a file: self first.
int ReadFile(lua_State* L) { return IsStandardInput(L, 1) ? RefuseStandardInput(L) : CallWrapped(L); }

// Without an argument it still answers the current output, which stays the standard output.
int OutputWithoutArgument(lua_State* L) {
  if (!lua_isnoneornil(L, 1)) return luaL_error(L, "%s: scripts may not write files", WrappedName(L));
  return CallWrapped(L);
}

int Refused(lua_State* L) { return luaL_error(L, "%s: not open to scripts", WrappedName(L)); }

// The interpreter takes a chunk whose first byte is that of its signature as precompiled.
bool IsPrecompiled(const char* chunk, size_t length) { return length > 0 && chunk[0] == LUA_SIGNATURE[0]; }

int RefusePrecompiled(lua_State* L) {
  return luaL_error(L, "%s: precompiled chunks are not open to scripts", WrappedName(L));
}

int LoadStringOfText(lua_State* L) {
  size_t length = 0;
  const char* chunk = luaL_checklstring(L, 1, &length);
  return IsPrecompiled(chunk, length) ? RefusePrecompiled(L) : CallWrapped(L);
}

// What the interpreter reads first of a file: a first line that starts with '#' is skipped.
bool IsPrecompiledFile(const char* path) {
  FILE* file = fopen(path, "r");
  if (!file) return false;
  int c = getc(file);
  if (c == '#') {
    while (c != EOF && c != '\n') c = getc(file);
    c = getc(file);
  }
  fclose(file);
  return c == LUA_SIGNATURE[0];
}

// loadfile and dofile; without a file name they would read the standard input.
int LoadFileOfText(lua_State* L) {
  const char* path = luaL_optstring(L, 1, nullptr);
  if (!path) return RefuseStandardInput(L);
  CheckRegularFile(L, path);
  return IsPrecompiledFile(path) ? RefusePrecompiled(L) : CallWrapped(L);
}

// Between load and the script's reader (upvalue 1): passes each piece on. Upvalue 2 is false
// until the first piece came, then true, or "precompiled" when that piece was, which then
// ends the chunk.
int ReadPieceOfText(lua_State* L) {
  lua_settop(L, 0);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 0, 1);
  if (lua_toboolean(L, lua_upvalueindex(2))) return 1;
  size_t length = 0;
  const char* piece = lua_type(L, 1) == LUA_TSTRING ? lua_tolstring(L, 1, &length) : nullptr;
  const bool precompiled = IsPrecompiled(piece, length);
  if (precompiled) {
    lua_pushstring(L, "precompiled");
  } else {
    lua_pushboolean(L, 1);
  }
  lua_replace(L, lua_upvalueindex(2));
  if (precompiled) lua_pushnil(L);
  return 1;
}

int LoadOfText(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_pushvalue(L, 1);
  lua_pushboolean(L, 0);
  lua_pushcclosure(L, ReadPieceOfText, 2);
  lua_replace(L, 1);
  // load's arguments, the guarded reader first; it stays at 1 to be asked afterwards.
  const int arguments = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  for (int i = 1; i <= arguments; ++i) lua_pushvalue(L, i);
  lua_call(L, arguments, LUA_MULTRET);
  lua_getupvalue(L, 1, 2);
  if (lua_type(L, -1) == LUA_TSTRING) return RefusePrecompiled(L);
  lua_pop(L, 1);
  return lua_gettop(L) - arguments;
}

// The library repeats even an empty string count times, in one native loop that no hook
// interrupts and no memory limit ends: two thousand million times take many seconds.
int RepeatUnlessEmpty(lua_State* L) {
  size_t length = 0;
  luaL_checklstring(L, 1, &length);
  luaL_checkinteger(L, 2);
  if (length > 0) return CallWrapped(L);
  lua_pushliteral(L, "");
  return 1;
}

// A protected metatable is the framework's or the io library's: none of them may change, as a
// script function put in as a finalizer would run where no hook stops it.
int SetUnprotectedMetatable(lua_State* L) {
  bool protectedMetatable = lua_type(L, 1) == LUA_TUSERDATA;
  if (!protectedMetatable && lua_getmetatable(L, 1)) {
    lua_getfield(L, -1, "__metatable");
    protectedMetatable = !lua_isnil(L, -1);
    lua_pop(L, 2);
  }
  if (protectedMetatable) return luaL_error(L, "%s: the metatable is protected", WrappedName(L));
  return CallWrapped(L);
}

// The handler (upvalue 1) of an xpcall; past the time budget the message passes untouched.
int HandleInTime(lua_State* L) {
  if (IsPastScriptTime()) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int CallHandledInTime(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_pushcclosure(L, HandleInTime, 1);
  return CallWrapped(L);
}

// Wraps the field of the table on top of the stack, which the wrapper names fullName.
void WrapField(lua_State* L, const char* name, const char* fullName, lua_CFunction wrapper) {
  lua_getfield(L, -1, name);
  lua_pushstring(L, fullName);
  lua_pushcclosure(L, wrapper, 2);
  lua_setfield(L, -2, name);
}

// library null: a base function, named by itself.
void Wrap(lua_State* L, const char* library, const char* name, lua_CFunction wrapper) {
  if (library) {
    lua_pushfstring(L, "%s.%s", library, name);
    lua_getglobal(L, library);
  } else {
    lua_pushstring(L, name);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
  }
  WrapField(L, name, lua_tostring(L, -2), wrapper);
  lua_pop(L, 2);
}

}  // namespace

void ProtectMetatable(lua_State* L, const char* typeName) {
  lua_pushstring(L, typeName);
  lua_setfield(L, -2, "__metatable");
}

void RestrictScriptLibraries(lua_State* L) {
  Wrap(L, LUA_IOLIBNAME, "open", OpenForReading);
  Wrap(L, LUA_IOLIBNAME, "input", NamedInput);
  Wrap(L, LUA_IOLIBNAME, "lines", LinesOfNamedOrDefaultInput);
  Wrap(L, LUA_IOLIBNAME, "read", ReadDefaultInput);
  Wrap(L, LUA_IOLIBNAME, "output", OutputWithoutArgument);
  Wrap(L, LUA_IOLIBNAME, "tmpfile", Refused);
  for (const char* name : {"sethook", "getregistry", "getfenv", "setfenv", "setlocal", "debug"}) {
    Wrap(L, LUA_DBLIBNAME, name, Refused);
  }
  Wrap(L, LUA_DBLIBNAME, "setmetatable", SetUnprotectedMetatable);
  lua_getglobal(L, LUA_DBLIBNAME);
  lua_getglobal(L, "getmetatable");
  lua_setfield(L, -2, "getmetatable");
  lua_pop(L, 1);
  Wrap(L, nullptr, "loadstring", LoadStringOfText);
  Wrap(L, nullptr, "load", LoadOfText);
  Wrap(L, nullptr, "loadfile", LoadFileOfText);
  Wrap(L, nullptr, "dofile", LoadFileOfText);
  Wrap(L, nullptr, "xpcall", CallHandledInTime);
  Wrap(L, LUA_STRLIBNAME, "rep", RepeatUnlessEmpty);
  lua_pushnil(L);
  lua_setglobal(L, "newproxy");
  luaL_getmetatable(L, LUA_FILEHANDLE);
  ProtectMetatable(L, LUA_FILEHANDLE);
  WrapField(L, "read", "file:read", ReadFile);
  WrapField(L, "lines", "file:lines", ReadFile);
  lua_pop(L, 1);
  OpenScriptPatterns(L);
}

}  // namespace Kestrom
