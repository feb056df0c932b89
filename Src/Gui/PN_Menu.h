#pragma once

#include "Framework/App/ksApplicationState.h"

namespace Pannato {

// The game's menu state ("Menu"): for now it only runs the modules a menu needs.
class CMenu : public Kestrom::IApplicationState {
 public:
  CMenu();
};

}  // namespace Pannato
