#pragma once

#include <cstdint>

namespace Kestrom {
struct SEvent;
}  // namespace Kestrom

namespace Pannato {

// The id of the item an event says was pressed; -1 for any other event.
int32_t PressedItemId(const Kestrom::SEvent& event);

// A request flag read once: whether it was raised, and lowered.
inline bool TakeRequest(bool& flag) {
  const bool raised = flag;
  flag = false;
  return raised;
}

}  // namespace Pannato
