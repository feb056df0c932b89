#include "Framework/Script/ksExposedClass.h"

#include <lua.hpp>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "Framework/Script/ksExposedHandle.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"

namespace Kestrom {

namespace {

// Every method of every exposed class; a record never moves once it is added.
std::deque<SExposedMethod>& Methods() {
  static std::deque<SExposedMethod> methods;
  return methods;
}

const char* TypeName(EExposedType type) {
  switch (type) {
    case EXPOSED_INT:
      return "int";
    case EXPOSED_FLOAT:
      return "float";
    case EXPOSED_BOOL:
      return "bool";
    case EXPOSED_STRING:
      return "const char*";
    case EXPOSED_RGBA:
      return "const RGBA";
    case EXPOSED_VECTOR2:
      return "const Vector2";
  }
  return "?";
}

// Not a number, an infinity, or beyond a float's range: no time, size or position.
bool IsFloat(lua_Number value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// Within a 32-bit integer's range once the interpreter has cut off the fraction; not a number
// fails the comparisons.
bool IsInt(lua_Number value) { return value > INT32_MIN - 1.0 && value < INT32_MAX + 1.0; }

// The first raw field of a colour or vector table that is a number out of its kind's range
// (a channel's whole number, a coordinate's float), left on the stack; false, with nothing
// left, when there is none. Fields that are no numbers read as 0.
bool PushFieldOutOfRange(lua_State* L, int table, EExposedType type) {
  static const char* const kChannels[] = {"r", "g", "b", "a", nullptr};
  static const char* const kCoordinates[] = {"x", "y", nullptr};
  const bool colour = type == EXPOSED_RGBA;
  for (const char* const* key = colour ? kChannels : kCoordinates; *key; ++key) {
    lua_pushstring(L, *key);
    lua_rawget(L, table);
    if (lua_isnumber(L, -1) && !(colour ? IsInt(lua_tonumber(L, -1)) : IsFloat(lua_tonumber(L, -1)))) {
      lua_pushfstring(L, "%s = %s", *key, LuaValueText(L, -1));
      lua_remove(L, -2);
      return true;
    }
    lua_pop(L, 1);
  }
  return false;
}

bool Accepts(lua_State* L, int index, EExposedType type) {
  switch (type) {
    case EXPOSED_INT:
      return lua_isnumber(L, index) && IsInt(lua_tonumber(L, index));
    case EXPOSED_FLOAT:
      return lua_isnumber(L, index) && IsFloat(lua_tonumber(L, index));
    case EXPOSED_BOOL:
      return lua_isboolean(L, index);
    case EXPOSED_STRING:
      return lua_isstring(L, index) && lua_objlen(L, index) <= kMaxExposedText;
    case EXPOSED_RGBA:
    case EXPOSED_VECTOR2:
      if (!lua_istable(L, index)) return false;
      if (!PushFieldOutOfRange(L, index, type)) return true;
      lua_pop(L, 1);
      return false;
  }
  return false;
}

// What a parameter that failed its check was: a number's value, a table's field out of
// range ("x = inf"), a text's length past the limit, else the type's name.
const char* GotText(lua_State* L, int index, EExposedType type) {
  if (type == EXPOSED_STRING && lua_isstring(L, index)) {
    return lua_pushfstring(L, "a text of %d bytes, more than %d", static_cast<int>(lua_objlen(L, index)),
                           static_cast<int>(kMaxExposedText));
  }
  if (lua_type(L, index) == LUA_TNUMBER && (type == EXPOSED_FLOAT || type == EXPOSED_INT)) {
    return LuaValueText(L, index);
  }
  if (lua_istable(L, index) && (type == EXPOSED_RGBA || type == EXPOSED_VECTOR2) &&
      PushFieldOutOfRange(L, index, type)) {
    return lua_tostring(L, -1);
  }
  return luaL_typename(L, index);
}

// Raises "bad argument #<parameter> to '<method>' (<type> expected, got <got>)": Lua counts
// self out of a method call's arguments.
[[noreturn]] void RaiseTypeError(lua_State* L, const SExposedMethod& method, int parameter, const char* got) {
  luaL_argerror(L, parameter + 1,
                lua_pushfstring(L, "%s expected, got %s", TypeName(method.m_aTypes[parameter - 1]), got));
  abort();  // luaL_argerror does not return
}

// The parameters lie on top of the stack, self just below them. With fewer values than self
// and the parameters, the first missing parameter is reported; never is a value read below
// the stack. Gives self's index.
int CheckArguments(lua_State* L, const SExposedMethod& method) {
  const int top = lua_gettop(L);
  const int arity = method.m_nArity;
  const int self = top > arity ? top - arity : 1;
  const int present = top > arity ? arity : top - 1;
  for (int parameter = 1; parameter <= present; ++parameter) {
    const int index = self + parameter;
    const EExposedType type = method.m_aTypes[parameter - 1];
    if (!Accepts(L, index, type)) RaiseTypeError(L, method, parameter, GotText(L, index, type));
  }
  if (present < arity && top > 0) RaiseTypeError(L, method, present + 1, "no value");
  return self;
}

// The method whose index the closure holds; a closure whose index was tampered with raises.
const SExposedMethod& ClosureMethod(lua_State* L) {
  const int slot = lua_upvalueindex(1);
  const lua_Number index = lua_type(L, slot) == LUA_TNUMBER ? lua_tonumber(L, slot) : -1;
  if (!(index >= 0 && index < static_cast<lua_Number>(Methods().size()) && index == std::floor(index))) {
    luaL_error(L, "Bad method reference");
  }
  return Methods()[static_cast<size_t>(index)];
}

// The interpreter's thread a native method was called on, while the method runs: a
// coroutine's own when a coroutine called it, so that what the method reports is placed at
// the coroutine's line.
lua_State* g_pCallingThread = nullptr;

int ExposedMethodThunk(lua_State* L) {
  const SExposedMethod& method = ClosureMethod(L);
  const int self = CheckArguments(L, method);
  const SExposedHandle* handle = CastExposedObject(L, self, *method.m_pClass);
  void* object = handle ? GetExposedObject(*handle) : nullptr;
  if (!object) return 0;
  lua_State* const outer = g_pCallingThread;
  g_pCallingThread = L;
  const int results = method.m_pCall(L, method, object, self + 1);
  g_pCallingThread = outer;
  RaiseIfPastScriptTime(L);
  return results;
}

// __gc: deletes the object of a handle that owns it, once.
int ExposedCollector(lua_State* L) {
  SExposedHandle* handle = GetHandleBlock(L, 1);
  if (!handle || !handle->m_bOwned) return 0;
  handle->m_bOwned = false;
  void* object = GetExposedObject(*handle);
  handle->m_pObject = nullptr;
  if (object) handle->m_pClass->DeleteObject(object);
  return 0;
}

lua_Integer RawInteger(lua_State* L, int table, const char* key) {
  lua_pushstring(L, key);
  lua_rawget(L, table);
  const lua_Integer value = lua_tointeger(L, -1);
  lua_pop(L, 1);
  return value;
}

float RawFloat(lua_State* L, int table, const char* key) {
  lua_pushstring(L, key);
  lua_rawget(L, table);
  const float value = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return value;
}

}  // namespace

CExposedClass::CExposedClass(const char* name, void (*deleteObject)(void* object),
                             std::initializer_list<SExposedMethod> methods)
    : m_szName(name),
      m_szMetatableName(std::string("LuaExposed.") + name),
      m_pDeleteObject(deleteObject),
      m_nFirstMethod(static_cast<uint32_t>(Methods().size())),
      m_nMethodCount(static_cast<uint32_t>(methods.size())) {
  for (const SExposedMethod& method : methods) {
    Methods().push_back(method);
    Methods().back().m_pClass = this;
  }
}

void CExposedClass::PushMetatable(lua_State* L) const {
  lua_getfield(L, LUA_REGISTRYINDEX, m_szMetatableName.c_str());
  if (lua_istable(L, -1)) return;
  // Made now, or a script put something else under the key: only a table may become a
  // handle's metatable.
  lua_pop(L, 1);
  MakeMetatable(L);
}

void CExposedClass::MakeMetatable(lua_State* L) const {
  lua_newtable(L);
  for (uint32_t i = 0; i < m_nMethodCount; ++i) {
    lua_pushinteger(L, m_nFirstMethod + i);
    lua_pushcclosure(L, ExposedMethodThunk, 1);
    lua_setfield(L, -2, Methods()[m_nFirstMethod + i].m_szName);
  }
  lua_pushstring(L, m_szName);
  lua_setfield(L, -2, "__type");
  lua_pushcfunction(L, ExposedIndexHandler);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, ExposedNewIndexHandler);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, ExposedCollector);
  lua_setfield(L, -2, "__gc");
  ProtectMetatable(L, m_szName);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, m_szMetatableName.c_str());
  // Stored raw, so that a script's __newindex on the globals runs no code here.
  lua_pushstring(L, m_szName);
  lua_newtable(L);
  lua_pushvalue(L, -3);
  lua_setmetatable(L, -2);
  lua_rawset(L, LUA_GLOBALSINDEX);
}

void ReportBadScriptArgument(const char* format, ...) {
  char message[512];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof(message), format, arguments);
  va_end(arguments);
  lua_State* L = g_pCallingThread ? g_pCallingThread : GetCurrentLua();
  if (!L) return ReportScriptError(message);
  luaL_where(L, 1);
  lua_pushstring(L, message);
  lua_concat(L, 2);
  ReportScriptError(L, LUA_ERRRUN);
}

bool IsScriptTime(const char* method, float seconds) {
  if (seconds >= 0.0f) return true;
  ReportBadScriptArgument("%s: %g seconds is not a time", method, static_cast<double>(seconds));
  return false;
}

int ExposedIndexHandler(lua_State* L) {
  if (lua_getmetatable(L, 1)) {
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    if (lua_isfunction(L, -1)) return 1;
  }
  const char* key = LuaValueText(L, 2);
  SpendScriptOutput(L, "Bad stack type", strlen(key) + 24);
  printf("Bad stack type, %d: %s\n", lua_type(L, 1), key);
  return 0;
}

int ExposedNewIndexHandler(lua_State* L) {
  SpendScriptOutput(L, "Bad stack type", 15);
  printf("Bad stack type\n");
  return 0;
}

namespace ExposedDetail {

int32_t SArgument<int32_t>::Read(lua_State* L, int index) { return static_cast<int32_t>(lua_tointeger(L, index)); }

float SArgument<float>::Read(lua_State* L, int index) { return static_cast<float>(lua_tonumber(L, index)); }

bool SArgument<bool>::Read(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

const char* SArgument<const char*>::Read(lua_State* L, int index) { return lua_tostring(L, index); }

RGBA SArgument<RGBA>::Read(lua_State* L, int index) {
  const auto byte = [&](const char* key, int shift) {
    return static_cast<uint32_t>(RawInteger(L, index, key) & 0xFF) << shift;
  };
  return {byte("a", 24) | byte("r", 16) | byte("g", 8) | byte("b", 0)};
}

Vector2 SArgument<Vector2>::Read(lua_State* L, int index) { return {RawFloat(L, index, "x"), RawFloat(L, index, "y")}; }

void PushResult(lua_State* L, bool value) { lua_pushboolean(L, value); }

void PushResult(lua_State* L, int32_t value) { lua_pushinteger(L, value); }

void PushResult(lua_State* L, float value) { lua_pushnumber(L, value); }

}  // namespace ExposedDetail

}  // namespace Kestrom
