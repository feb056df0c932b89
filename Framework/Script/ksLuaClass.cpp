/*
 * Builds one instance of a script class on the script manager's state and keeps it current across
 * reloads. The constructor registers with its script for reloads, then makes the manager's state
 * current. It then looks up the global named by the class name, checks that it is a table with a
 * callable "new", and calls new(class) in protected mode. A table result is kept as a registry
 * reference. Each failed check reports a script error naming the chunk and class and leaves the
 * instance empty, while having no manager returns without a report. OnReload repeats the state
 * switch and passes instance, class and true to the class's "mergef".
 */
#include "Framework/Script/ksLuaClass.h"

#include <lua.hpp>

#include <cstring>

#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScript.h"
#include "Framework/Script/ksScriptManager.h"

namespace Kestrom {

namespace {

// Push and pop leave the stack as it was; an empty reference pushes nil, so it is not a table.
bool IsClassTable(const LuaRef& value) {
  value.Push();
  const bool table = lua_istable(GetCurrentLua(), -1);
  lua_pop(GetCurrentLua(), 1);
  return table;
}

// The name of a referenced value's type ("number").
const char* TypeNameOf(const LuaRef& value) {
  value.Push();
  const char* name = luaL_typename(GetCurrentLua(), -1);
  lua_pop(GetCurrentLua(), 1);
  return name;
}

// What the script made instead of a class table: a value of another type, or nothing, as a
// script that is not the script it should be (an empty file, text of another kind) does.
CStr DescribeNonClass(const CScript* script, const LuaRef& value) {
  if (value.IsEmpty()) {
    // A null script counts as zero bytes of text.
    const size_t length = script ? strlen(script->GetText()) : 0;
    return CStr::Format("the script defines none (%zu bytes of text)", length);
  }
  return CStr::Format("the script made it a %s", TypeNameOf(value));
}

}  // namespace

CLuaClass::CLuaClass(CScript* script, const char* className) : m_szClassName(className) {
  // Registration comes before the manager check, so the object hears reloads even when no instance
  // is made.
  if (script) script->AddListener(this);
  // Must precede every LuaRef use below, since references and look-ups work on the current state.
  if (!UseManagerState()) return;
  const char* chunk = script ? script->GetChunkName().GetText() : "(no script)";
  const LuaRef classTable = GetClassTable();
  if (!IsClassTable(classTable)) {
    ReportScriptError(
        CStr::Format("%s: no class table \"%s\": %s", chunk, className, DescribeNonClass(script, classTable).GetText())
            .GetText());
    return;
  }
  const LuaRef create = GetLuaField(classTable, "new");
  if (create.IsEmpty()) {
    ReportScriptError(CStr::Format("%s: class \"%s\" has no new", chunk, className).GetText());
    return;
  }
  if (!IsLuaCallable(create)) {
    ReportScriptError(
        CStr::Format("%s: class \"%s\": new is a %s value, not a function", chunk, className, TypeNameOf(create))
            .GetText());
    return;
  }
  lua_State* L = GetCurrentLua();
  create.Push();
  classTable.Push();
  // On failure the error has gone to the callback and neither the function nor the argument stays
  // on the stack.
  if (!LuaProtectedCall(1, 1)) return;
  if (!lua_istable(L, -1)) {
    // The message is built before the pop because the type name is read from the value at the top.
    const CStr error =
        CStr::Format("%s: class \"%s\": new gave %s, not a table", chunk, className, luaL_typename(L, -1));
    lua_pop(L, 1);
    ReportScriptError(error.GetText());
    return;
  }
  // Removing the value leaves the stack as deep as before the call.
  m_Instance.Take(-1, true);
}

void CLuaClass::OnReload() {
  if (!UseManagerState()) return;
  const LuaRef classTable = GetClassTable();
  // With no "mergef" the field is empty and the call does nothing; with no instance, nil is passed
  // in its place.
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
