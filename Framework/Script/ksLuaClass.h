#pragma once

#include "Framework/Script/ksLuaRef.h"
#include "Framework/Script/ksScriptReloadListener.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CScript;

// An instance of a script class, made by the class table's "new" (called with the class
// table) on the script manager's state and kept alive while this object lives. After its
// script's text is read again, the class's "mergef" (instance, class, true) brings the new
// definitions to the instance; a class without "mergef" is left as it is. A class table or
// "new" that is missing, or a "new" that gives no table, is a script error naming the
// script, and leaves no instance.
class CLuaClass : public CScriptReloadListener {
 public:
  // script may be null; the class is a global table of the script manager's state.
  explicit CLuaClass(CScript* script, const char* className = "Startup");

  void OnReload() override;

  // Empty when no instance was made.
  const LuaRef& GetInstance() const { return m_Instance; }
  const CStr& GetClassName() const { return m_szClassName; }

 private:
  // Makes the script manager's state current; false when there is no manager.
  static bool UseManagerState();
  LuaRef GetClassTable() const;

  LuaRef m_Instance;
  CStr m_szClassName;
};

}  // namespace Kestrom
