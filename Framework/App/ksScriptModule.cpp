/*
 * Creates the framework's script manager, makes it the global manager and the current Lua state,
 * then writes the virtual screen's edges into the system table. Starting runs the framework
 * scripts in list order. The destructor clears the global manager again.
 */
#include "Framework/App/ksScriptModule.h"

#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScript.h"
#include "Framework/Script/ksScriptManager.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

// The virtual screen of the cursor and of 2D drawing.
const struct {
  // Each name becomes a number field of the system table. The edges lie 256 to either side of the
  // center 2048, so SCR_WD and SCR_HT are 2304 − 1792 = 512.
  const char* m_szName;
  int32_t m_nValue;
} kScreenFields[] = {
    {"SCR_CENTER", 2048}, {"SCR_LEFT", 1792}, {"SCR_RIGHT", 2304}, {"SCR_TOP", 1792},
    {"SCR_BOTTOM", 2304}, {"SCR_WD", 512},    {"SCR_HT", 512},
};

const char* const kFrameworkScripts[] = {"Utils", "Math"};

}  // namespace

CScriptModule* g_pScriptModule = nullptr;

CScriptModule::CScriptModule()
    : IModule("ScriptModule", MODULE_SCRIPT), m_pScripts(std::make_unique<CScriptManager>()) {
  g_pScriptModule = this;
  CScriptManager::SetGlobal(m_pScripts.get());
  SetCurrentLuaState(&m_pScripts->GetLuaState());
  for (const auto& field : kScreenFields)
    SetLuaNumberField(m_pScripts->GetSystemTable(), field.m_szName, field.m_nValue);
}

CScriptModule::~CScriptModule() {
  g_pScriptModule = nullptr;
  // The global is cleared so that no caller reaches the manager through it after this destructor
  // has run.
  CScriptManager::SetGlobal(nullptr);
}

void CScriptModule::OnStart() {
  for (const char* name : kFrameworkScripts) {
    CScript* script = m_pScripts->GetScript(name);
    // A missing script is fatal here rather than skipped.
    if (!script) FATAL("Script \"%s\" not found.", name);
    script->Run(true);
  }
}

}  // namespace Kestrom
