#include "Framework/Script/ksScriptRestrictions.h"

#include <lua.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Framework/Script/ksExposedClass.h"
#include "Framework/Script/ksScriptFileReads.h"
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

// A file of the io library, closed for now; it closes as the library closes the files it
// opens (the environment of the library's functions holds how).
FILE** PushClosedFile(lua_State* L) {
  FILE** slot = static_cast<FILE**>(lua_newuserdata(L, sizeof(FILE*)));
  *slot = nullptr;
  luaL_getmetatable(L, LUA_FILEHANDLE);
  lua_setmetatable(L, -2);
  lua_getfenv(L, lua_upvalueindex(1));
  lua_setfenv(L, -2);
  return slot;
}

// The library's answer to a file that can't be opened: nil, "<path>: <reason>" and the error.
int PushOpenFailure(lua_State* L, const char* path, int error) {
  lua_pushnil(L);
  lua_pushfstring(L, "%s: %s", path, strerror(error));
  lua_pushinteger(L, error);
  return 3;
}

// Pushes a file of the io library open for reading at path, or the library's three values
// of a failure. A terminal, a pipe or a device can keep a reader waiting for ever, where no
// hook reaches it, and opening a named pipe already waits: the path is opened without
// waiting, and what was opened is read only when it is a regular file. The check is of the
// open file itself, so nothing put in the path's place after it is ever read.
int PushFileForReading(lua_State* L, const char* path) {
  FILE** slot = PushClosedFile(L);
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return PushOpenFailure(L, path, errno);
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return luaL_error(L, "%s: \"%s\" is not a regular file", WrappedName(L), path);
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  *slot = fdopen(descriptor, "r");
  if (*slot) {
    NoteScriptFilePath(L, path);
    return 1;
  }
  const int error = errno;
  close(descriptor);
  return PushOpenFailure(L, path, error);
}

// The file at path for a function that takes a file name as its first argument: in that
// argument's place, or raised as the library raises a file it can't open.
void ReplaceNameByFile(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  if (PushFileForReading(L, path) != 1) luaL_argerror(L, 1, lua_tostring(L, -2));
  lua_replace(L, 1);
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

int RefuseStandardInput(lua_State* L) {
  return luaL_error(L, "%s: scripts may not read the standard input", WrappedName(L));
}

// The default input of io.read and io.lines, the first field of the environment that the io
// library gives its functions, as the wrapped one, is put at the bottom of the stack; the
// standard input is refused.
void InsertDefaultInput(lua_State* L) {
  lua_getfenv(L, lua_upvalueindex(1));
  lua_rawgeti(L, -1, 1);
  lua_remove(L, -2);
  if (IsStandardInput(L, -1)) RefuseStandardInput(L);
  lua_insert(L, 1);
}

// Reading modes only.
int OpenForReading(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  const char* mode = luaL_optstring(L, 2, "r");
  if (strcmp(mode, "r") != 0 && strcmp(mode, "rb") != 0) {
    return luaL_error(L, "%s: scripts may not write files (mode \"%s\")", WrappedName(L), mode);
  }
  return PushFileForReading(L, path);
}

// io.input: a file name is opened here, a file is the library's to take.
int NamedInput(lua_State* L) {
  if (lua_isstring(L, 1)) ReplaceNameByFile(L);
  return CallWrapped(L);
}

// io.lines: no file name reads the default input; a file name is opened here and closed at
// the end of its lines, as the library's io.lines does.
int LinesOfNamedOrDefaultInput(lua_State* L) {
  const bool named = !lua_isnoneornil(L, 1);
  if (named) {
    ReplaceNameByFile(L);
  } else {
    InsertDefaultInput(L);
  }
  PushScriptFileLines(L, 1, named, WrappedName(L));
  return 1;
}

int ReadDefaultInput(lua_State* L) {
  InsertDefaultInput(L);
  return ReadScriptFile(L, WrappedName(L));
}

// read and lines of a file: self first.
int ReadFile(lua_State* L) {
  if (IsStandardInput(L, 1)) return RefuseStandardInput(L);
  return ReadScriptFile(L, WrappedName(L));
}

int LinesOfFile(lua_State* L) {
  if (IsStandardInput(L, 1)) return RefuseStandardInput(L);
  PushScriptFileLines(L, 1, false, WrappedName(L));
  return 1;
}

// Without an argument it still answers the current output, which stays the standard output.
int OutputWithoutArgument(lua_State* L) {
  if (!lua_isnoneornil(L, 1)) return luaL_error(L, "%s: scripts may not write files", WrappedName(L));
  return CallWrapped(L);
}

// The interpreter takes a chunk whose first byte is that of its signature as precompiled.
bool IsPrecompiled(const char* chunk, size_t length) { return length > 0 && chunk[0] == LUA_SIGNATURE[0]; }

int LoadStringOfText(lua_State* L) {
  size_t length = 0;
  const char* chunk = luaL_checklstring(L, 1, &length);
  if (IsPrecompiled(chunk, length)) {
    return luaL_error(L, "%s: precompiled chunks are not open to scripts", WrappedName(L));
  }
  return CallWrapped(L);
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

size_t g_nOutputLeft = kScriptOutputBytes;
const char* const kOutputPast = "%s: scripts may write at most %d MB of output";
const int kOutputMegabytes = static_cast<int>(kScriptOutputBytes >> 20);

// False, with nothing taken and none left, once the bytes don't fit.
bool TakeOutput(size_t bytes) {
  if (bytes > g_nOutputLeft) {
    g_nOutputLeft = 0;
    return false;
  }
  g_nOutputLeft -= bytes;
  return true;
}

// The bytes that writing the values from first on gives: a number as its text at most.
size_t OutputBytes(lua_State* L, int first) {
  size_t bytes = 0;
  for (int i = first; i <= lua_gettop(L); ++i) bytes += lua_type(L, i) == LUA_TSTRING ? lua_objlen(L, i) : 32;
  return bytes;
}

int WriteCounted(lua_State* L) {
  SpendScriptOutput(L, WrappedName(L), OutputBytes(L, 1));
  return CallWrapped(L);
}

// file:write, self first.
int WriteFileCounted(lua_State* L) {
  SpendScriptOutput(L, WrappedName(L), OutputBytes(L, 2));
  return CallWrapped(L);
}

// print as the library has it, each value through the global tostring, on the output budget.
int PrintCounted(lua_State* L) {
  const int count = lua_gettop(L);
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= count; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
    SpendScriptOutput(L, "print", length + 1);
    if (i > 1) fputs("\t", stdout);
    fwrite(text, 1, length, stdout);
    lua_pop(L, 1);
  }
  if (count == 0) SpendScriptOutput(L, "print", 1);
  fputs("\n", stdout);
  return 0;
}

// Where error() last raised a value that is no text, and that value: the library raises such
// a value as it is, with no place, so the report of it would name neither script nor line.
char g_RaisedPlaceKey;
char g_RaisedValueKey;

void SetRegistryField(lua_State* L, void* key) {
  lua_pushlightuserdata(L, key);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void PushRegistryField(lua_State* L, void* key) {
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// "<chunk>:<line>: " of the innermost script code below the running function; empty when
// only native code is there.
void PushScriptPlace(lua_State* L) {
  lua_Debug place;
  for (int level = 1; lua_getstack(L, level, &place); ++level) {
    lua_getinfo(L, "Sl", &place);
    if (place.currentline > 0) {
      lua_pushfstring(L, "%s:%d: ", place.short_src, place.currentline);
      return;
    }
  }
  lua_pushliteral(L, "");
}

// error as the library has it, a text placed at level (1: where error was called); a value
// that is no text leaves its place for the report.
int RaiseKeepingPlace(lua_State* L) {
  const int level = luaL_optint(L, 2, 1);
  lua_settop(L, 1);
  if (lua_isstring(L, 1)) {
    if (level > 0) {
      luaL_where(L, level);
      lua_pushvalue(L, 1);
      lua_concat(L, 2);
    }
    return lua_error(L);
  }
  PushScriptPlace(L);
  SetRegistryField(L, &g_RaisedPlaceKey);
  lua_pushvalue(L, 1);
  SetRegistryField(L, &g_RaisedValueKey);
  return lua_error(L);
}

// xpcall(f, handler): the handler gets f's error once f's frames are gone. An error that ends a
// call past its time budget, or one of memory, passes untouched: the handler could do nothing
// but fail again.
int CallWithHandler(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_insert(L, 1);
  const int status = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (status == 0) {
    lua_pushboolean(L, 1);
    lua_replace(L, 1);
    return lua_gettop(L);
  }
  if (status != LUA_ERRMEM && !IsPastScriptTime()) {
    lua_pushvalue(L, 1);
    lua_insert(L, -2);
    lua_pcall(L, 1, 1, 0);
  }
  lua_pushboolean(L, 0);
  lua_insert(L, -2);
  return 2;
}

// One field given to scripts: as the library has it (wrapper and replacement null), through a
// wrapper that calls the library's, or replaced by a function of ours.
struct SGiven {
  const char* name;
  lua_CFunction wrapper = nullptr;
  lua_CFunction replacement = nullptr;
};

// Wraps the field of the table on top of the stack, which the wrapper names fullName.
void WrapField(lua_State* L, const char* name, const char* fullName, lua_CFunction wrapper) {
  lua_getfield(L, -1, name);
  lua_pushstring(L, fullName);
  lua_pushcclosure(L, wrapper, 2);
  lua_setfield(L, -2, name);
}

bool IsGiven(const char* key, std::initializer_list<SGiven> given) {
  for (const SGiven& field : given) {
    if (strcmp(key, field.name) == 0) return true;
  }
  return false;
}

// Leaves the table on top of the stack with the given fields only, each as given; prefix:
// what the wrappers put before the field's name in their messages ("io.", "file:").
void GiveOnly(lua_State* L, const char* prefix, std::initializer_list<SGiven> given) {
  for (const SGiven& field : given) {
    if (field.replacement) {
      lua_pushcfunction(L, field.replacement);
      lua_setfield(L, -2, field.name);
    } else if (field.wrapper) {
      lua_pushfstring(L, "%s%s", prefix, field.name);
      lua_pushvalue(L, -2);
      WrapField(L, field.name, lua_tostring(L, -2), field.wrapper);
      lua_pop(L, 2);
    }
  }
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    lua_pop(L, 1);
    if (lua_type(L, -1) != LUA_TSTRING || !IsGiven(lua_tostring(L, -1), given)) {
      lua_pushvalue(L, -1);
      lua_pushnil(L);
      lua_rawset(L, -4);
    }
  }
}

void GiveLibrary(lua_State* L, const char* library, std::initializer_list<SGiven> given) {
  lua_getglobal(L, library);
  GiveOnly(L, (std::string(library) + ".").c_str(), given);
  lua_pop(L, 1);
}

// The files' methods: a table of their own as __index, so that no script reaches the
// metatable through a file (the library makes the metatable its own __index).
void GiveFileMethods(lua_State* L) {
  const std::initializer_list<SGiven> methods = {{"close"}, {"flush"},   {"lines", LinesOfFile},     {"read", ReadFile},
                                                 {"seek"},  {"setvbuf"}, {"write", WriteFileCounted}};
  luaL_getmetatable(L, LUA_FILEHANDLE);
  lua_newtable(L);
  for (const SGiven& method : methods) {
    lua_getfield(L, -2, method.name);
    lua_setfield(L, -2, method.name);
  }
  GiveOnly(L, "file:", methods);
  lua_setfield(L, -2, "__index");
  ProtectMetatable(L, LUA_FILEHANDLE);
  GiveOnly(L, "file:", {{"__index"}, {"__gc"}, {"__tostring"}, {"__metatable"}});
  lua_pop(L, 1);
}

}  // namespace

void SpendScriptOutput(lua_State* L, const char* name, size_t bytes) {
  if (!TakeOutput(bytes)) luaL_error(L, kOutputPast, name, kOutputMegabytes);
}

void PrintScriptMessage(const char* name, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (IsScriptCallRunning() && !TakeOutput(static_cast<size_t>(std::max(length, 0)))) {
    ReportBadScriptArgument(kOutputPast, name, kOutputMegabytes);
    return;
  }
  va_start(arguments, format);
  vprintf(format, arguments);
  va_end(arguments);
}

std::string RaisedValueText(lua_State* L) {
  PushRegistryField(L, &g_RaisedPlaceKey);
  PushRegistryField(L, &g_RaisedValueKey);
  std::string text;
  if (lua_isstring(L, -2) && lua_rawequal(L, -1, -3)) {
    text = std::string(lua_tostring(L, -2)) + "error object is a " + luaL_typename(L, -3) + " value";
  }
  lua_pop(L, 2);
  return text;
}

void ProtectMetatable(lua_State* L, const char* typeName) {
  lua_pushstring(L, typeName);
  lua_setfield(L, -2, "__metatable");
}

void RestrictScriptLibraries(lua_State* L) {
  g_nOutputLeft = kScriptOutputBytes;
  OpenScriptPatterns(L);
  // clang-format off
  GiveLibrary(L, LUA_COLIBNAME, {{"create"}, {"resume"}, {"running"}, {"status"}, {"wrap"}, {"yield"}});
  GiveLibrary(L, LUA_STRLIBNAME, {{"byte"}, {"char"}, {"find"}, {"format"}, {"gmatch"}, {"gsub"}, {"len"}, {"lower"},
                                  {"match"}, {"rep", RepeatUnlessEmpty}, {"reverse"}, {"sub"}, {"upper"}});
  GiveLibrary(L, LUA_TABLIBNAME, {{"concat"}, {"getn"}, {"insert"}, {"maxn"}, {"remove"}, {"sort"}});
  GiveLibrary(L, LUA_MATHLIBNAME, {{"abs"}, {"acos"}, {"asin"}, {"atan"}, {"atan2"}, {"ceil"}, {"cos"}, {"cosh"},
                                   {"deg"}, {"exp"}, {"floor"}, {"fmod"}, {"frexp"}, {"huge"}, {"ldexp"}, {"log"},
                                   {"log10"}, {"max"}, {"min"}, {"mod"}, {"modf"}, {"pi"}, {"pow"}, {"rad"},
                                   {"random"}, {"randomseed"}, {"sin"}, {"sinh"}, {"sqrt"}, {"tan"}, {"tanh"}});
  GiveLibrary(L, LUA_IOLIBNAME, {{"close"}, {"flush"}, {"input", NamedInput}, {"lines", LinesOfNamedOrDefaultInput},
                                 {"open", OpenForReading}, {"output", OutputWithoutArgument},
                                 {"read", ReadDefaultInput}, {"stderr"}, {"stdout"}, {"type"},
                                 {"write", WriteCounted}});
  GiveLibrary(L, LUA_DBLIBNAME, {{"traceback"}});
  GiveLibrary(L, LUA_LOADLIBNAME, {{"loaded"}, {"loaders"}});
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  GiveOnly(L, "", {{"_G"}, {"_VERSION"}, {"assert"}, {"collectgarbage"}, {"error", nullptr, RaiseKeepingPlace}, {"getmetatable"}, {"ipairs"},
                   {"loadstring", LoadStringOfText}, {"next"}, {"pairs"}, {"pcall"}, {"print", nullptr, PrintCounted},
                   {"rawequal"}, {"rawget"}, {"rawset"}, {"require"}, {"select"}, {"setmetatable"}, {"tonumber"},
                   {"tostring"}, {"type"}, {"unpack"}, {"xpcall", nullptr, CallWithHandler},
                   {LUA_COLIBNAME}, {LUA_STRLIBNAME}, {LUA_TABLIBNAME}, {LUA_MATHLIBNAME}, {LUA_IOLIBNAME},
                   {LUA_DBLIBNAME}, {LUA_LOADLIBNAME}});
  // clang-format on
  lua_pop(L, 1);
  GiveFileMethods(L);
  MarkTimedInside(ReadDefaultInput);
  MarkTimedInside(ReadFile);
}

}  // namespace Kestrom
