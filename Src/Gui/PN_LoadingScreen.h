#pragma once

#include "Framework/App/ksLoadScreen.h"

namespace Pannato {

// The game's loading screen, shown by both states while they enter: for now the framework's
// default frame.
class CLoadingScreen : public CLoadScreen {
 public:
  void Init() override {}
  void Draw() override { DrawDefault(); }
};

}  // namespace Pannato
