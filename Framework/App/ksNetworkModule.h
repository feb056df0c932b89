#pragma once

#include "Framework/App/ksModule.h"

namespace Kestrom {

// A module without services of its own; it runs for the whole program.
class CNetworkModule : public IModule {
 public:
  CNetworkModule();
  ~CNetworkModule() override;
};

extern CNetworkModule* g_pNetworkModule;

}  // namespace Kestrom
