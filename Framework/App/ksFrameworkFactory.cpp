/*
 * Maps each module id to a new instance of the framework's own module class, and stops the program
 * with a fatal error on any other id. The start state gets the program's arguments with the first,
 * the program's name, dropped.
 */
#include "Framework/App/ksFrameworkFactory.h"

#include <algorithm>

#include "Framework/App/ksAS_Start.h"
#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksDebugModule.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksNetworkModule.h"
#include "Framework/App/ksPhysicsModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksScriptModule.h"
#include "Framework/App/ksSoundModule.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineArguments.h"

namespace Kestrom {

IModule* CFrameworkFactory::CreateModule(int32_t id) {
  switch (id) {
    case MODULE_ASSET:
      return new CAssetModule;
    case MODULE_DEBUG:
      return new CDebugModule;
    case MODULE_SAVE:
      return new CSaveModule;
    case MODULE_INPUT:
      return new CInputModule;
    case MODULE_SCRIPT:
      return new CScriptModule;
    case MODULE_NETWORK:
      return new CNetworkModule;
    case MODULE_PHYSICS:
      return new CPhysicsModule;
    case MODULE_RENDER:
      return new CRenderModule;
    case MODULE_SOUND:
      return new CSoundModule;
    default:
      // An unknown id ends the program here, so CreateModule never returns null.
      FATAL("Unknown module %d", id);
  }
}

// The program's own name is no argument. Scripts reach the configuration through the
// application.
IApplicationState* CFrameworkFactory::CreateStartState(CAppConfig*) {
  // With 3 arguments the state gets 2, starting at the second; with a count of 0 the clamp gives 0
  // arguments rather than -1.
  return new CAS_Start(std::max(g_nArgumentCount - 1, 0), g_apArguments + 1);
}

}  // namespace Kestrom
