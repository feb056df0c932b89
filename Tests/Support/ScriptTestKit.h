#pragma once

// A script manager installed as the framework's for one test, its script errors recorded
// instead of being fatal. Header only: only the framework's suites link the framework.

#include <lua.hpp>

#include <string>
#include <vector>

#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptManager.h"

namespace TestSupport {

class CScriptTestKit {
 public:
  CScriptTestKit() {
    Kestrom::CScriptManager::SetGlobal(m_pManager);
    Kestrom::SetScriptErrorCallback(Record);
    Errors().clear();
  }
  ~CScriptTestKit() {
    Kestrom::ResetScriptErrorCallback();
    delete m_pManager;
  }
  CScriptTestKit(const CScriptTestKit&) = delete;
  CScriptTestKit& operator=(const CScriptTestKit&) = delete;

  Kestrom::CScriptManager& Manager() { return *m_pManager; }
  lua_State* L() { return m_pManager->GetLuaState().GetState(); }

  // Runs a chunk on the manager's state; the text of its error, empty when it ran.
  std::string Run(const std::string& code) {
    Kestrom::SetCurrentLuaState(&m_pManager->GetLuaState());
    const size_t before = Errors().size();
    Kestrom::RunScriptBuffer(&m_pManager->GetLuaState(), code.c_str(), "=test");
    return Errors().size() > before ? Errors().back() : std::string();
  }

  // tostring of an expression's value, or the error it raised.
  std::string Eval(const std::string& expression) {
    const std::string error = Run("result = tostring(" + expression + ")");
    if (!error.empty()) return "error: " + error;
    lua_getglobal(L(), "result");
    std::string value = lua_tostring(L(), -1);
    lua_pop(L(), 1);
    return value;
  }

  // Every script error since the kit was made.
  static std::vector<std::string>& Errors() {
    static std::vector<std::string> errors;
    return errors;
  }

 private:
  static void Record(const char* text) { Errors().push_back(text ? text : "(null)"); }

  Kestrom::CScriptManager* m_pManager = new Kestrom::CScriptManager();
};

}  // namespace TestSupport
