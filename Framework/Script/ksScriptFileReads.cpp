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

// Pushes "<name>: <path>" for a read of the file at the stack index.
const char* PushDoing(lua_State* L, int file, const char* name) {
  PushFilePath(L, file);
  lua_pushfstring(L, "%s: %s", name, lua_tostring(L, -1));
  return lua_tostring(L, -1);
}

// Raises the budget's error naming the read when the script call is past its time.
void RaiseIfPastTime(lua_State* L, int file, const char* name) {
  if (IsPastScriptTime()) RaiseIfPastScriptTime(L, PushDoing(L, file, name));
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

  // The next character, counted against the bounds a few thousand at a time.
  int Next() {
    if (++m_nUnchecked == kCharactersPerCheck) {
      Took(m_nUnchecked);
      m_nUnchecked = 0;
    }
    return getc(m_pFile);
  }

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

  // A number after white space, read as the C library's "%lf" reads one (CNumeralText); the
  // number, or nil when there is none.
  bool Number();

  // Whether the file has more: an empty string when it has.
  bool MoreToCome() {
    const int c = getc(m_pFile);
    ungetc(c, m_pFile);
    lua_pushliteral(m_L, "");
    return c != EOF;
  }

 private:
  void Took(size_t bytes) {
    m_nTaken += bytes;
    if (m_nTaken > GetScriptReadBytes()) {
      luaL_error(m_L, "%s: more than the %d bytes a script may read in one call", PushDoing(m_L, m_nFile, m_szName),
                 static_cast<int>(GetScriptReadBytes()));
    }
    RaiseIfPastTime(m_L, m_nFile, m_szName);
  }

  lua_State* m_L;
  int m_nFile;
  const char* m_szName;
  FILE* m_pFile = nullptr;
  size_t m_nTaken = 0;
  size_t m_nUnchecked = 0;
};

// The text of a number as the C library's "%lf" takes it from a file, after white space: a
// sign, then "nan", "inf" or "infinity" in any case, or a decimal or "0x" hexadecimal numeral
// with a point and an exponent, each part as far as it goes ("1e+" is 1 and takes the "e+").
// What it takes is gone from the file whether it makes a number or not; the character that
// ends it goes back, but for the one that breaks off a word ("infin" before "x"), which is
// taken too.
class CNumeralText {
 public:
  CNumeralText(lua_State* L, CBoundedRead& read) : m_Read(read) { luaL_buffinit(L, &m_Buffer); }

  // Pushes the text; false where "%lf" refuses it, even when a start of it would convert
  // ("infin", "0x").
  bool Push() {
    m_nChar = m_Read.Next();
    while (isspace(m_nChar)) m_nChar = m_Read.Next();
    const bool whole = Sign() && (IsWordStart() ? Word() : Numeral());
    luaL_pushresult(&m_Buffer);
    return whole;
  }

 private:
  bool Sign() {
    if (m_nChar == '+' || m_nChar == '-') {
      m_nSigns = 1;
      Take();
    }
    return m_nChar != EOF;
  }

  bool IsWordStart() const { return tolower(m_nChar) == 'n' || tolower(m_nChar) == 'i'; }

  // "nan", "inf" or "infinity".
  bool Word() {
    const bool nan = tolower(m_nChar) == 'n';
    if (!Letters(nan ? "nan" : "inf")) return false;
    if (!nan && tolower(m_nChar) == 'i' && !Letters("inity")) return false;
    PutBack();
    return true;
  }

  bool Letters(const char* letters) {
    for (; *letters; ++letters) {
      if (tolower(m_nChar) != *letters) return false;
      Take();
    }
    return true;
  }

  // Digits with a point and an exponent, "0x" hexadecimal ones with a binary exponent.
  bool Numeral() {
    bool hexadecimal = false;
    bool digits = false;
    if (m_nChar == '0') {
      Take();
      hexadecimal = tolower(m_nChar) == 'x';
      if (hexadecimal) Take();
      digits = !hexadecimal;
    }
    const int exponentMark = hexadecimal ? 'p' : 'e';
    bool point = false;
    bool exponent = false;
    int last = 0;
    const auto continues = [&] {
      if (isdigit(m_nChar) || (hexadecimal && !exponent && isxdigit(m_nChar))) return digits = true;
      if (exponent) return last == exponentMark && (m_nChar == '+' || m_nChar == '-');
      if (digits && tolower(m_nChar) == exponentMark) return exponent = true;
      if (point || m_nChar != '.') return false;
      return point = true;
    };
    while (continues()) {
      last = tolower(m_nChar);
      Take();
    }
    PutBack();
    return m_nLength > m_nSigns + (hexadecimal ? 2 : 0);
  }

  void Take() {
    luaL_addchar(&m_Buffer, static_cast<char>(m_nChar));
    ++m_nLength;
    m_nChar = m_Read.Next();
  }

  void PutBack() {
    if (m_nChar != EOF) ungetc(m_nChar, m_Read.File());
  }

  CBoundedRead& m_Read;
  luaL_Buffer m_Buffer;
  int m_nChar = EOF;
  size_t m_nLength = 0;
  size_t m_nSigns = 0;
};

bool CBoundedRead::Number() {
  CNumeralText numeral(m_L, *this);
  const bool whole = numeral.Push();
  Took(m_nUnchecked);
  m_nUnchecked = 0;
  const char* text = lua_tostring(m_L, -1);
  char* end = nullptr;
  const lua_Number number = strtod(text, &end);
  lua_pop(m_L, 1);
  if (whole && end != text) {
    lua_pushnumber(m_L, number);
    return true;
  }
  lua_pushnil(m_L);
  return false;
}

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
// interpreter's own error for memory that ran out names no file, nor does the time limit's
// where it stops the read as it starts: the read's errors do. Raised inside the read, an error
// is placed at no script line: it is raised again at the line of the script that reads.
int ReadNamingTheFile(lua_State* L, lua_CFunction read, const char* name) {
  RaiseIfPastTime(L, 1, name);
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
  if (status != 0) {
    RaiseIfPastTime(L, 1, name);
    return lua_isstring(L, -1) ? luaL_error(L, "%s", lua_tostring(L, -1)) : lua_error(L);
  }
  return lua_gettop(L) - 1;
}

// (file, whether to close it at its end; upvalue: the name for messages) the next line, or
// nothing at the file's end.
int ReadLine(lua_State* L) {
  CBoundedRead read(L, 1, lua_tostring(L, lua_upvalueindex(1)));
  if (read.Line()) return 1;
  if (ferror(read.File())) return luaL_error(L, "%s", strerror(errno));
  if (lua_toboolean(L, 2)) {
    luaL_getmetafield(L, 1, "__index");
    lua_getfield(L, -1, "close");
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
  }
  return 0;
}

// (upvalues: the file, whether to close it at its end, the name for messages)
int NextLine(lua_State* L) {
  lua_settop(L, 0);
  lua_pushvalue(L, lua_upvalueindex(1));
  if (!*static_cast<FILE**>(lua_touserdata(L, 1))) return luaL_error(L, "file is already closed");
  lua_pushvalue(L, lua_upvalueindex(2));
  return ReadNamingTheFile(L, ReadLine, lua_tostring(L, lua_upvalueindex(3))) > 0 ? 1 : 0;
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
  MarkTimedInside(NextLine);
}

}  // namespace Kestrom
