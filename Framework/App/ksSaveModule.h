#pragma once

#include "Framework/App/ksModule.h"

namespace Kestrom {

// The module through which the program loads and saves its record. It holds no data saver
// yet, so nothing is read or written: Load and Save answer false, and the steps that would
// use a saver are left out wherever the module is asked. It runs for the whole program.
class CSaveModule : public IModule {
 public:
  CSaveModule();
  ~CSaveModule() override;

  // False: there is no saver to read the save with.
  bool Load() const { return false; }
  // False: there is no saver to write the save with.
  bool Save() const { return false; }
};

extern CSaveModule* g_pSaveModule;

}  // namespace Kestrom
