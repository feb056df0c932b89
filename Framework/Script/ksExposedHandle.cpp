/*
 * Creates and tracks the Lua userdata handles through which scripts reach native objects. Push
 * makes a handle's block once, under a fresh serial recorded in LiveSerials. Invalidate drops that
 * serial, so GetExposedObject yields null for any kept copy. SetExposedField and ClearExposedField
 * publish or remove a handle in the system table.
 */
#include "Framework/Script/ksExposedHandle.h"

#include <lua.hpp>

#include <unordered_set>

#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptManager.h"

namespace Kestrom {

namespace {

// Only ever incremented, so no two handles share a serial.
uint64_t g_nLastSerial = 0;

// The serials of the handles whose objects live.
std::unordered_set<uint64_t>& LiveSerials() {
  static std::unordered_set<uint64_t> serials;
  return serials;
}

}  // namespace

void CExposedHandle::Push(void* object, const CExposedClass& exposedClass) {
  lua_State* L = GetCurrentLua();
  if (!L) return;
  if (m_Ref.IsEmpty()) {
    m_nSerial = ++g_nLastSerial;
    LiveSerials().insert(m_nSerial);
    *static_cast<SExposedHandle*>(lua_newuserdata(L, sizeof(SExposedHandle))) = {object, &exposedClass, m_nSerial,
                                                                                 false};
    exposedClass.PushMetatable(L);
    lua_setmetatable(L, -2);
    // Kept in m_Ref, so each later Push gives scripts the same userdata.
    m_Ref.Take(-1, true);
  }
  m_Ref.Push();
}

void CExposedHandle::Invalidate() {
  // Erased first, even without a Lua state, so GetExposedObject rejects every surviving block with
  // this serial.
  LiveSerials().erase(m_nSerial);
  lua_State* L = GetCurrentLua();
  if (!L || m_Ref.IsEmpty()) return;
  m_Ref.Push();
  SExposedHandle* block = GetHandleBlock(L, -1);
  // The serial check leaves alone a block that is not this handle's.
  if (block && block->m_nSerial == m_nSerial) block->m_pObject = nullptr;
  lua_pop(L, 1);
  m_Ref.ClearLuaMetatable();
}

SExposedHandle* GetHandleBlock(lua_State* L, int index) {
  // The size alone marks a handle block; the metatable is not checked here.
  if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(SExposedHandle)) return nullptr;
  return static_cast<SExposedHandle*>(lua_touserdata(L, index));
}

void* GetExposedObject(const SExposedHandle& handle) {
  return LiveSerials().count(handle.m_nSerial) ? handle.m_pObject : nullptr;
}

SExposedHandle* CastExposedObject(lua_State* L, int index, const CExposedClass& exposedClass) {
  SExposedHandle* handle = GetHandleBlock(L, index);
  // luaL_error does not return, so handle is non-null past this line; the pushed metatable is
  // popped next.
  if (!handle || !lua_getmetatable(L, index)) luaL_error(L, "Failed to cast table");
  lua_pop(L, 1);
  return handle->m_pClass == &exposedClass ? handle : nullptr;
}

void SetExposedField(const char* field, void* object, CExposedHandle& handle, const CExposedClass& exposedClass) {
  CScriptManager* manager = CScriptManager::Get();
  if (!manager) return;
  // Made current because Push works on the current Lua state.
  SetCurrentLuaState(&manager->GetLuaState());
  handle.Push(object, exposedClass);
  LuaRef value;
  value.Take(-1, true);
  SetLuaField(manager->GetSystemTable(), field, value);
}

void ClearExposedField(const char* field) {
  CScriptManager* manager = CScriptManager::Get();
  if (!manager) return;
  SetCurrentLuaState(&manager->GetLuaState());
  ClearLuaGlobal(manager->GetSystemTable(), field);
}

}  // namespace Kestrom
