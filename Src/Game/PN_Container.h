#pragma once

#include <cstdint>
#include <vector>

#include "Src/Game/PN_Slot.h"

namespace Pannato {

// A place that holds one thing: any dish, or an ingredient of the foods it accepts (none
// when its list is empty).
class CContainer : public CSlot {
 public:
  using CSlot::CSlot;

  // A held ingredient is drawn over the others at the container's node.
  bool Put(ITakeable* item) override;
  // What it holds goes back where it came from.
  void ReleaseItem();

  ITakeable* m_pItem = nullptr;
  std::vector<int32_t> m_aAccepts;
};

// Takes everything it is given.
class CTrashSlot : public CSlot {
 public:
  using CSlot::CSlot;

  bool Put(ITakeable*) override { return true; }
};

}  // namespace Pannato
