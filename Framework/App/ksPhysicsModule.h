#pragma once

#include "Framework/App/ksModule.h"

namespace Kestrom {

// A module without services of its own; it runs while a state wants it, between the state's
// Update and PostUpdate.
class CPhysicsModule : public IModule {
 public:
  CPhysicsModule();
  ~CPhysicsModule() override;
};

extern CPhysicsModule* g_pPhysicsModule;

}  // namespace Kestrom
