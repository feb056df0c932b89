#pragma once

#include "Framework/Script/ksLuaRef.h"
#include "Framework/Script/ksLuaState.h"
#include "Fulcra/Core/CMemWatch.h"

struct lua_State;

namespace Kestrom {

class CScript;

// Owns the program's Lua state and makes scripts find each other as "Script" resources:
// require(name) runs the Script resource of that name, once. Script errors are fatal unless
// another script-error callback is installed; a Lua error outside any protected call is
// fatal too. The script-visible framework objects are fields of its global table "system".
// Main thread only.
class CScriptManager : public CMemWatch {
 public:
  // Becomes the current state's owner and installs the default script-error callback.
  CScriptManager();
  ~CScriptManager() override;
  CScriptManager(const CScriptManager&) = delete;
  CScriptManager& operator=(const CScriptManager&) = delete;

  // The framework's manager, through which require, script classes, the exposed objects and
  // the application reach scripts: set by its owner, null until then.
  static CScriptManager* Get() { return s_pInstance; }
  static void SetGlobal(CScriptManager* manager) { s_pInstance = manager; }

  // The default script-error callback: fatal "Script error: <text>".
  static void ScriptError(const char* text);
  // Lua's panic function: fatal, naming the error.
  static int Panic(lua_State* L);
  // package.loaders' one entry: gives RunRequiredScript for a name that a Script resource
  // has, else the text that require adds to its "not found" message.
  static int ResourceSearcher(lua_State* L);
  // The loader require calls: runs the named script of the global manager unless it has run.
  static int RunRequiredScript(lua_State* L);

  // The script of a Script resource, loaded when it was not, set to run in this manager's
  // state. Null for a name (null: "(null)") without a Script resource.
  CScript* GetScript(const char* name);

  CLuaState& GetLuaState() { return m_State; }
  // The global table "system".
  const LuaRef& GetSystemTable() const { return m_System; }

 private:
  void InstallResourceSearcher();

  static inline CScriptManager* s_pInstance = nullptr;

  CLuaState m_State;
  LuaRef m_System;
};

}  // namespace Kestrom
