/*
 * Sets up the program's Lua state so that require resolves module names through the resource
 * manager's Script resources, and turns Lua panics and script errors into fatal errors. The
 * constructor installs the panic handler and the error callback, replaces package.loaders with a
 * single searcher, and publishes the global table "system". When require runs, it calls
 * ResourceSearcher, which returns RunRequiredScript as the loader; that loader fetches the script
 * through the global instance's GetScript and runs it.
 */
#include "Framework/Script/ksScriptManager.h"

#include <lua.hpp>

#include "Framework/Resources/ResourceTypes/ksResourceScript.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksScript.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

const char* const kScriptType = "Script";

// require passes the module name as the first argument to both the searcher and the loader; a name
// that is not a string is looked up as "(null)".
const char* ModuleName(lua_State* L) { return lua_isstring(L, 1) ? lua_tostring(L, 1) : "(null)"; }

}  // namespace

CScriptManager::CScriptManager() {
  lua_atpanic(m_State.GetState(), Panic);
  SetScriptErrorCallback(ScriptError);
  InstallResourceSearcher();
  m_System = NewLuaTable();
  SetLuaField(m_State.GetGlobals(), "system", m_System);
}

CScriptManager::~CScriptManager() {
  // The reference is released with this manager's state made current, while m_State still exists.
  SetCurrentLuaState(&m_State);
  m_System.Release();
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CScriptManager::InstallResourceSearcher() {
  lua_State* L = m_State.GetState();
  CLuaStackGuard guard(L);
  lua_getglobal(L, LUA_LOADLIBNAME);
  // Replaces the whole searcher list with one that holds only ResourceSearcher, so require no
  // longer consults the standard searchers and finds only Script resources.
  lua_pushnil(L);
  lua_setfield(L, -2, "loaders");
  lua_newtable(L);
  lua_pushcfunction(L, ResourceSearcher);
  lua_rawseti(L, -2, 1);
  lua_setfield(L, -2, "loaders");
}

void CScriptManager::ScriptError(const char* text) { FATAL("Script error: %s", text); }

int CScriptManager::Panic(lua_State* L) {
  FATAL("Lua panic, error happend outside protected environment. Error: \"%s\"", LuaValueText(L, -1));
}

int CScriptManager::ResourceSearcher(lua_State* L) {
  const CResourceManager* resources = CResourceManager::Get();
  if (resources && resources->GetResource(kScriptType, ModuleName(L))) {
    lua_pushcfunction(L, RunRequiredScript);
  } else {
    // A string from a searcher is appended to require's "module not found" message.
    lua_pushstring(L, "\nFailed to load resource.");
  }
  return 1;
}

int CScriptManager::RunRequiredScript(lua_State* L) {
  const char* name = ModuleName(L);
  CScript* script = s_pInstance ? s_pInstance->GetScript(name) : nullptr;
  if (!script) return luaL_error(L, "module '%s' has no script", name);
  script->Run(false);
  // require keeps this value as the module's: the name it was called with.
  return 1;
}

CScript* CScriptManager::GetScript(const char* name) {
  const CResourceManager* resources = CResourceManager::Get();
  if (!resources) return nullptr;
  CResourceScript* resource =
      dynamic_cast<CResourceScript*>(resources->GetResource(kScriptType, name ? name : "(null)"));
  if (!resource) return nullptr;
  // The script is loaded on first request, and each call points it at this manager's state.
  if (!resource->IsLoaded()) resource->Load();
  CScript* script = resource->GetScript();
  script->SetState(&m_State);
  return script;
}

}  // namespace Kestrom
