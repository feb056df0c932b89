#include "Framework/Script/ksLuaState.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Framework/Script/ksLuaRef.h"
#include "Framework/Script/ksScriptManager.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

const char* const kSelfGlobal = ".me";

CLuaState* g_pCurrentState = nullptr;
ScriptErrorCallback g_pScriptError = &CScriptManager::ScriptError;
// Every state alive, so that ".me" is only believed when it names one of them.
std::vector<CLuaState*> g_aLiveStates;

// "<chunk>:<line>: " at the start of an error text: its length, 0 when there is none.
size_t LocationLength(const char* text) {
  const char* colon = strpbrk(text, ":\n");
  if (!colon || *colon != ':' || colon == text || !isdigit(static_cast<unsigned char>(colon[1]))) return 0;
  const char* end = colon + 1;
  while (isdigit(static_cast<unsigned char>(*end))) ++end;
  return end[0] == ':' && end[1] == ' ' ? static_cast<size_t>(end + 2 - text) : 0;
}

// An error that passed up through nested calls (coroutine.wrap adds where it was resumed)
// starts with one location per level: the innermost one is where the cause is.
const char* SkipOuterLocations(const char* text) {
  for (size_t length = LocationLength(text); length > 0 && LocationLength(text + length) > 0;) {
    text += length;
    length = LocationLength(text);
  }
  return text;
}

// (error object) -> its __tostring's text; raises what that raises, or when it gives no text.
int ObjectText(lua_State* L) {
  if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) return luaL_error(L, "no text");
  return 1;
}

// Pushes the text that the __tostring of the error object on top of the stack gives, run as
// script code on the budget; false, with nothing pushed, when it has none or it fails.
bool PushObjectText(lua_State* L) {
  if (lua_isstring(L, -1) || !luaL_getmetafield(L, -1, "__tostring")) return false;
  lua_pop(L, 1);
  const CScriptCallTime time(L);
  lua_pushcfunction(L, ObjectText);
  lua_pushvalue(L, -2);
  if (lua_pcall(L, 1, 1, 0) == 0) return true;
  lua_pop(L, 1);
  return false;
}

}  // namespace

CLuaState* GetCurrentLuaState() { return g_pCurrentState; }

void SetCurrentLuaState(CLuaState* state) { g_pCurrentState = state; }

lua_State* GetCurrentLua() { return g_pCurrentState ? g_pCurrentState->GetState() : nullptr; }

ScriptErrorCallback GetScriptErrorCallback() { return g_pScriptError; }

void SetScriptErrorCallback(ScriptErrorCallback callback) { g_pScriptError = callback; }

void ResetScriptErrorCallback() { g_pScriptError = &CScriptManager::ScriptError; }

CLuaState::CLuaState() : m_pState(lua_newstate(LuaAllocator, &m_nMemoryInUse)) {
  g_aLiveStates.push_back(this);
  SetCurrentLuaState(this);
  const int top = lua_gettop(m_pState);
  OpenLibraries();
  lua_getfield(m_pState, LUA_GLOBALSINDEX, "_G");
  m_Globals.Take(-1, true);
  lua_pushlightuserdata(m_pState, this);
  lua_setglobal(m_pState, kSelfGlobal);
  lua_settop(m_pState, top);
}

CLuaState::~CLuaState() {
  SetCurrentLuaState(this);
  m_Globals.Release();
  lua_close(m_pState);
  SetCurrentLuaState(nullptr);
  g_aLiveStates.erase(std::find(g_aLiveStates.begin(), g_aLiveStates.end(), this));
}

void CLuaState::OpenLibraries() {
  // Each opener on its own, not luaL_openlibs, which would open os as well.
  static const luaL_Reg kLibraries[] = {
      {"", luaopen_base},
      {LUA_LOADLIBNAME, luaopen_package},
      {LUA_TABLIBNAME, luaopen_table},
      {LUA_IOLIBNAME, luaopen_io},
      {LUA_STRLIBNAME, luaopen_string},
      {LUA_MATHLIBNAME, luaopen_math},
      {LUA_DBLIBNAME, luaopen_debug},
  };
  for (const luaL_Reg& library : kLibraries) {
    lua_pushcfunction(m_pState, library.func);
    lua_pushstring(m_pState, library.name);
    lua_call(m_pState, 1, 0);
  }
  RestrictScriptLibraries(m_pState);
  InstallScriptTimeLimit(m_pState);
}

CLuaState* GetExposedSelf(lua_State* L) {
  lua_pushstring(L, kSelfGlobal);
  lua_rawget(L, LUA_GLOBALSINDEX);
  void* self = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, -1) : nullptr;
  lua_pop(L, 1);
  for (CLuaState* state : g_aLiveStates) {
    if (state == self && state->GetState() == L) return state;
  }
  return nullptr;
}

void* LuaAllocator(void* user, void* block, size_t oldSize, size_t newSize) {
  size_t& inUse = *static_cast<size_t*>(user);
  const size_t held = block ? oldSize : 0;
  if (newSize == 0) {
    free(block);
    inUse -= held;
    return nullptr;
  }
  if (newSize > held && IsScriptCallRunning() && inUse - held + newSize > kScriptMemoryLimit) return nullptr;
  void* grown = realloc(block, newSize);
  if (grown) inUse = inUse - held + newSize;
  return grown;
}

const char* LuaValueText(lua_State* L, int index) {
  return lua_isstring(L, index) ? lua_tostring(L, index) : luaL_typename(L, index);
}

int RunScriptBuffer(CLuaState* state, const char* text, const char* chunkName) {
  lua_State* L = state->GetState();
  const CScriptCallTime time(L);
  int status = luaL_loadbuffer(L, text, strlen(text), chunkName);
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  if (status == 0) return 0;
  ReportScriptError(L, status);
  return 1;
}

void ReportScriptError(const char* text) {
  if (IsScriptStartupStopped()) return;
  const char* cause = SkipOuterLocations(text);
  if (!g_pScriptError) FATAL("Lua nError: %s\n", cause);
  g_pScriptError(cause);
}

// Lua's own text for a memory error doesn't say whose memory ran out; nothing more may be
// asked of the interpreter then.
void ReportScriptError(lua_State* L, int status) {
  char memory[96];
  snprintf(memory, sizeof(memory), "not enough memory: scripts may hold %zu MB", kScriptMemoryLimit >> 20);
  if (status == LUA_ERRMEM) {
    ReportScriptError(memory);
  } else if (PushObjectText(L)) {
    ReportScriptError(lua_tostring(L, -1));
    lua_pop(L, 1);
  } else {
    const std::string raised = RaisedValueText(L);
    ReportScriptError(raised.empty() ? LuaValueText(L, -1) : raised.c_str());
  }
  lua_pop(L, 1);
}

}  // namespace Kestrom
