#pragma once

#include "Framework/App/ksApplicationState.h"

namespace Kestrom {

// The last state: it finishes in its first frame, and a finished "Exit" quits the program.
class CAS_Exit : public IApplicationState {
 public:
  CAS_Exit();

  void PostUpdate(float dt) override;
};

}  // namespace Kestrom
