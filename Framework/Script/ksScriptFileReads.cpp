#include "Framework/Script/ksScriptFileReads.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Core/ContentKind.h"

namespace Kestrom {

namespace {

// A number is read a character at a time: its bounds are looked at once per so many.
const size_t kCharactersPerCheck = 4096;

// The registry's table of the paths of the files that scripts opened, by file; the files may
// go as it holds them.
char g_PathsKey;

void PushPathTable(lua_State* L) {
  lua_pushlightuserdata(L, &g_PathsKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, &g_PathsKey);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the path of the file at the stack index.
const char* PushFilePath(lua_State* L, int file) {
  PushPathTable(L);
  lua_pushvalue(L, file);
  lua_rawget(L, -2);
  lua_remove(L, -2);
  if (!lua_isstring(L, -1)) {
    lua_pop(L, 1);
    lua_pushliteral(L, "a file the script did not open");
  }
  return lua_tostring(L, -1);
}

// One call's reads from one file, on one account of the bytes it took. The values are made in
// the interpreter's buffers (on the scripts' memory), so nothing else is pushed while one is
// made; a read past a bound raises, which drops the buffer. Raising jumps past C++ frames:
// nothing with a destructor lives across it.
class CBoundedRead {
 public:
  // file: a positive stack index.
  CBoundedRead(lua_State* L, int file, const char* name) : m_L(L), m_nFile(file), m_szName(name) {
    FILE** slot = static_cast<FILE**>(luaL_checkudata(L, file, LUA_FILEHANDLE));
    if (!*slot) luaL_error(L, "attempt to use a closed file");
    m_pFile = *slot;
  }

  FILE* File() const { return m_pFile; }

  // Up to count bytes, fewer at the file's end; false when there were none.
  bool Chars(size_t count) {
    luaL_Buffer buffer;
    luaL_buffinit(m_L, &buffer);
    size_t chunk = LUAL_BUFFERSIZE;
    size_t read = 0;
    do {
      char* place = luaL_prepbuffer(&buffer);
      chunk = std::min(chunk, count);
      read = fread(place, 1, chunk, m_pFile);
      luaL_addsize(&buffer, read);
      count -= read;
      Took(read);
    } while (count > 0 && read == chunk);
    luaL_pushresult(&buffer);
    return count == 0 || lua_objlen(m_L, -1) > 0;
  }

  // The next line without its end; false at the file's end.
  bool Line() {
    luaL_Buffer buffer;
    luaL_buffinit(m_L, &buffer);
    for (;;) {
      char* place = luaL_prepbuffer(&buffer);
      if (!fgets(place, LUAL_BUFFERSIZE, m_pFile)) {
        luaL_pushresult(&buffer);
        return lua_objlen(m_L, -1) > 0;
      }
      const size_t length = strlen(place);
      Took(length);
      if (length == 0 || place[length - 1] != '\n') {
        luaL_addsize(&buffer, length);
      } else {
        luaL_addsize(&buffer, length - 1);
        luaL_pushresult(&buffer);
        return true;
      }
    }
  }

  // A numeral after white space, as the C library's "%lf" reads one (decimal or "0x"
  // hexadecimal, with a fraction and an exponent); the number, or nil when there is none.
  bool Number() {
    luaL_Buffer buffer;
    luaL_buffinit(m_L, &buffer);
    int c = getc(m_pFile);
    while (c != EOF && isspace(c)) c = Next();
    const auto take = [&] {
      luaL_addchar(&buffer, static_cast<char>(c));
      c = Next();
    };
    if (c == '+' || c == '-') take();
    bool hexadecimal = false;
    if (c == '0') {
      take();
      hexadecimal = c == 'x' || c == 'X';
      if (hexadecimal) take();
    }
    const auto isDigit = [&] { return hexadecimal ? isxdigit(c) : isdigit(c); };
    while (c != EOF && isDigit()) take();
    if (c == '.') take();
    while (c != EOF && isDigit()) take();
    if (hexadecimal ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E')) {
      take();
      if (c == '+' || c == '-') take();
      while (c != EOF && isdigit(c)) take();
    }
    if (c != EOF) ungetc(c, m_pFile);
    Took(m_nUnchecked);
    m_nUnchecked = 0;
    luaL_pushresult(&buffer);
    const char* text = lua_tostring(m_L, -1);
    char* end = nullptr;
    const lua_Number number = strtod(text, &end);
    const bool whole = end != text && *end == '\0';
    lua_pop(m_L, 1);
    if (whole) {
      lua_pushnumber(m_L, number);
    } else {
      lua_pushnil(m_L);
    }
    return whole;
  }

  // Whether the file has more: an empty string when it has.
  bool MoreToCome() {
    const int c = getc(m_pFile);
    ungetc(c, m_pFile);
    lua_pushliteral(m_L, "");
    return c != EOF;
  }

 private:
  // The next character of a number, counted.
  int Next() {
    if (++m_nUnchecked == kCharactersPerCheck) {
      Took(m_nUnchecked);
      m_nUnchecked = 0;
    }
    return getc(m_pFile);
  }

  void Took(size_t bytes) {
    m_nTaken += bytes;
    if (m_nTaken > GetScriptReadBytes()) {
      luaL_error(m_L, "%s: more than the %d bytes a script may read in one call", PushDoing(),
                 static_cast<int>(GetScriptReadBytes()));
    }
    if (IsPastScriptTime()) RaiseIfPastScriptTime(m_L, PushDoing());
  }

  // Pushes "<name>: <path>".
  const char* PushDoing() const {
    PushFilePath(m_L, m_nFile);
    lua_pushfstring(m_L, "%s: %s", m_szName, lua_tostring(m_L, -1));
    return lua_tostring(m_L, -1);
  }

  lua_State* m_L;
  int m_nFile;
  const char* m_szName;
  FILE* m_pFile = nullptr;
  size_t m_nTaken = 0;
  size_t m_nUnchecked = 0;
};

int PushFailure(lua_State* L) {
  const int error = errno;
  lua_pushnil(L);
  lua_pushstring(L, strerror(error));
  lua_pushinteger(L, error);
  return 3;
}

// (file, formats...; upvalue: the name for messages) as the library's read, the formats checked.
int ReadFormats(lua_State* L) {
  CBoundedRead read(L, 1, lua_tostring(L, lua_upvalueindex(1)));
  clearerr(read.File());
  int formats = lua_gettop(L) - 1;
  bool found = true;
  int n = 2;
  if (formats == 0) {
    found = read.Line();
    ++n;
  }
  luaL_checkstack(L, formats + LUA_MINSTACK, "too many arguments");
  for (; formats-- > 0 && found; ++n) {
    if (lua_type(L, n) == LUA_TNUMBER) {
      const size_t count = static_cast<size_t>(lua_tointeger(L, n));
      found = count == 0 ? read.MoreToCome() : read.Chars(count);
      continue;
    }
    switch (lua_tostring(L, n)[1]) {
      case 'n':
        found = read.Number();
        break;
      case 'l':
        found = read.Line();
        break;
      default:
        read.Chars(~size_t{0});
        found = true;
    }
  }
  if (ferror(read.File())) return PushFailure(L);
  if (!found) {
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  return n - 2;
}

// Runs the read with the file and what follows it on the stack, and gives its results. The
// interpreter's own error for memory that ran out names no file: the read's does.
int ReadNamingTheFile(lua_State* L, lua_CFunction read, const char* name) {
  lua_pushstring(L, name);
  lua_pushcclosure(L, read, 1);
  lua_insert(L, 1);
  lua_pushvalue(L, 2);
  lua_insert(L, 1);
  const int status = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 0);
  if (status == LUA_ERRMEM) {
    lua_settop(L, 1);
    lua_gc(L, LUA_GCCOLLECT, 0);
    return luaL_error(L, "%s: %s: not enough memory: scripts may hold %d MB", name, PushFilePath(L, 1),
                      static_cast<int>(kScriptMemoryLimit >> 20));
  }
  if (status != 0) return lua_error(L);
  return lua_gettop(L) - 1;
}

// (file; upvalue: the name for messages) the next line, or nothing at the file's end.
int ReadLine(lua_State* L) {
  CBoundedRead read(L, 1, lua_tostring(L, lua_upvalueindex(1)));
  if (read.Line()) return 1;
  if (ferror(read.File())) return luaL_error(L, "%s", strerror(errno));
  return 0;
}

// (upvalues: the file, whether to close it at its end, the name for messages)
int NextLine(lua_State* L) {
  lua_settop(L, 0);
  lua_pushvalue(L, lua_upvalueindex(1));
  if (!*static_cast<FILE**>(lua_touserdata(L, 1))) return luaL_error(L, "file is already closed");
  if (ReadNamingTheFile(L, ReadLine, lua_tostring(L, lua_upvalueindex(3))) > 0) return 1;
  if (lua_toboolean(L, lua_upvalueindex(2))) {
    lua_settop(L, 0);
    lua_pushvalue(L, lua_upvalueindex(1));
    luaL_getmetafield(L, 1, "__index");
    lua_getfield(L, -1, "close");
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
  }
  return 0;
}

}  // namespace

size_t GetScriptReadBytes() { return GetContentBound(EContentKind::Script).m_nBytes; }

void NoteScriptFilePath(lua_State* L, const char* path) {
  PushPathTable(L);
  lua_pushvalue(L, -2);
  lua_pushstring(L, path);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

int ReadScriptFile(lua_State* L, const char* name) {
  luaL_checkudata(L, 1, LUA_FILEHANDLE);
  // Here, so that a bad one is named as the caller gave it.
  for (int n = 2; n <= lua_gettop(L); ++n) {
    if (lua_type(L, n) == LUA_TNUMBER) continue;
    const char* format = lua_tostring(L, n);
    luaL_argcheck(L, format && format[0] == '*', n, "invalid option");
    luaL_argcheck(L, format[1] == 'n' || format[1] == 'l' || format[1] == 'a', n, "invalid format");
  }
  return ReadNamingTheFile(L, ReadFormats, name);
}

void PushScriptFileLines(lua_State* L, int file, bool closeAtEnd, const char* name) {
  luaL_checkudata(L, file, LUA_FILEHANDLE);
  lua_pushvalue(L, file);
  lua_pushboolean(L, closeAtEnd);
  lua_pushstring(L, name);
  lua_pushcclosure(L, NextLine, 3);
}

}  // namespace Kestrom
