#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// The ids of the framework's nine modules.
enum EModuleId : int32_t {
  MODULE_ASSET = 0,
  MODULE_DEBUG = 1,
  MODULE_SAVE = 2,
  MODULE_INPUT = 3,
  MODULE_SCRIPT = 4,
  MODULE_NETWORK = 5,
  MODULE_PHYSICS = 6,
  MODULE_RENDER = 7,
  MODULE_SOUND = 8,
  kModuleCount = 9,
};

// A group of framework services that the application starts, updates once a frame while it
// runs, and stops. Start and Stop do the module's work only on a change of its running
// flag: a running module is never set up twice, a stopped one never released twice.
class IModule : public CMemWatch {
 public:
  IModule(const char* name, int32_t id) : m_szName(name), m_nId(id) {}

  // False when the module was running already.
  bool Start();
  // False when the module was not running.
  bool Stop();
  virtual void Update() {}

  const char* GetName() const { return m_szName; }
  int32_t GetId() const { return m_nId; }
  // The per-frame lists run the higher priorities first.
  int32_t GetPriority() const { return kModuleCount - 1 - m_nId; }
  bool IsRunning() const { return m_bRunning; }

 protected:
  virtual void OnStart() {}
  virtual void OnStop() {}

 private:
  const char* m_szName;
  int32_t m_nId;
  bool m_bRunning = false;
};

}  // namespace Kestrom
