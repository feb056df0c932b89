/*
 * Keeps the global physics module pointer: each module's constructor sets it, and its destructor
 * nulls it.
 */
#include "Framework/App/ksPhysicsModule.h"

namespace Kestrom {

CPhysicsModule* g_pPhysicsModule = nullptr;

CPhysicsModule::CPhysicsModule() : IModule("PhysicsModule", MODULE_PHYSICS) { g_pPhysicsModule = this; }

CPhysicsModule::~CPhysicsModule() { g_pPhysicsModule = nullptr; }

}  // namespace Kestrom
