#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

namespace Kestrom {

class CScriptManager;

// Owns the script manager from its creation to its deletion, as the framework's, and
// publishes the virtual screen's edges to scripts ("SCR_LEFT" ... in the table "system").
// Each start runs the scripts "Utils" and then "Math" again, so that every script finds
// their helpers; a missing one is fatal. Main thread only.
class CScriptModule : public IModule {
 public:
  CScriptModule();
  ~CScriptModule() override;

 protected:
  void OnStart() override;

 private:
  std::unique_ptr<CScriptManager> m_pScripts;
};

extern CScriptModule* g_pScriptModule;

}  // namespace Kestrom
