#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// The loading screen of a state: the application starts it just before the state's Enter
// and stops it just after, so that it draws while Enter loads.
class CBaseLoading : public CMemWatch {
 public:
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace Kestrom
