#pragma once

#include <cstdint>

#include "Framework/App/ksApplicationState.h"

namespace Pannato {

// The game's menu state ("Menu"): for now it only runs the modules a menu needs and knows
// the ids of both states.
class CMenu : public Kestrom::IApplicationState {
 public:
  CMenu();

  // Both are given by the game's main function right after it registers the states.
  void SetMenuStateId(int32_t id) { m_nMenuStateId = id; }
  void SetGameStateId(int32_t id) { m_nGameStateId = id; }
  // -1 until given.
  int32_t GetMenuStateId() const { return m_nMenuStateId; }
  int32_t GetGameStateId() const { return m_nGameStateId; }

 private:
  int32_t m_nGameStateId = -1;
  int32_t m_nMenuStateId = -1;
};

}  // namespace Pannato
