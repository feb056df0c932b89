#include "Framework/Script/ksLuaClass.h"

#include <lua.hpp>

#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScript.h"
#include "Framework/Script/ksScriptManager.h"

namespace Kestrom {

CLuaClass::CLuaClass(CScript* script, const char* className) : m_szClassName(className) {
  if (script) script->AddListener(this);
  if (!UseManagerState()) return;
  const char* chunk = script ? script->GetChunkName().GetText() : "(no script)";
  const LuaRef classTable = GetClassTable();
  if (classTable.IsEmpty()) {
    ReportScriptError(CStr::Format("%s: no class table \"%s\"", chunk, className).GetText());
    return;
  }
  const LuaRef create = GetLuaField(classTable, "new");
  if (create.IsEmpty()) {
    ReportScriptError(CStr::Format("%s: class \"%s\" has no new", chunk, className).GetText());
    return;
  }
  lua_State* L = GetCurrentLua();
  create.Push();
  classTable.Push();
  if (!LuaProtectedCall(1, 1)) return;
  if (!lua_istable(L, -1)) {
    const CStr error =
        CStr::Format("%s: class \"%s\": new gave %s, not a table", chunk, className, luaL_typename(L, -1));
    lua_pop(L, 1);
    ReportScriptError(error.GetText());
    return;
  }
  m_Instance.Take(-1, true);
}

void CLuaClass::OnReload() {
  if (!UseManagerState()) return;
  const LuaRef classTable = GetClassTable();
  CallLuaFunction(GetLuaField(classTable, "mergef"), m_Instance, classTable, true);
}

bool CLuaClass::UseManagerState() {
  CScriptManager* manager = CScriptManager::Get();
  if (!manager) return false;
  SetCurrentLuaState(&manager->GetLuaState());
  return true;
}

LuaRef CLuaClass::GetClassTable() const {
  return GetLuaField(GetCurrentLuaState()->GetGlobals(), m_szClassName.GetText());
}

}  // namespace Kestrom
