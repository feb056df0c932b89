#pragma once

#include <cstdint>

namespace Kestrom {

class CAppConfig;
class IApplicationState;
class IModule;

// Makes the parts of the framework the application runs but does not define: its nine
// modules and its state "Start". The application owns what it is given.
class IFrameworkFactory {
 public:
  virtual ~IFrameworkFactory() = default;

  // One module of each id of EModuleId, never null.
  virtual IModule* CreateModule(int32_t id) = 0;
  // The first state: it sets the configuration up for the program.
  virtual IApplicationState* CreateStartState(CAppConfig* config) = 0;
};

// The framework's own modules, and "Start" with the program's arguments.
class CFrameworkFactory : public IFrameworkFactory {
 public:
  IModule* CreateModule(int32_t id) override;
  IApplicationState* CreateStartState(CAppConfig* config) override;
};

}  // namespace Kestrom
