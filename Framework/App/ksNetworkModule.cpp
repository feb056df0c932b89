/*
 * Keeps the global network module pointer: each module's constructor sets it, and its destructor
 * nulls it.
 */
#include "Framework/App/ksNetworkModule.h"

namespace Kestrom {

CNetworkModule* g_pNetworkModule = nullptr;

CNetworkModule::CNetworkModule() : IModule("NetworkModule", MODULE_NETWORK) { g_pNetworkModule = this; }

CNetworkModule::~CNetworkModule() { g_pNetworkModule = nullptr; }

}  // namespace Kestrom
