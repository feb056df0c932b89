#pragma once

#include <cstdint>
#include <vector>

#include "Src/Game/PN_Slot.h"

class CEffectGroup;

namespace Pannato {

class CContainer;
class CIngredient;

// A cooking device: a slot that holds one ingredient and turns it, stage after stage, into
// the foods of the catalogue's cooking table, with a loop sound and a particle effect while
// it cooks. It may fill its containers when a chain ends. The effect belongs to its
// resource.
class CFoodTransformator : public CSlot {
 public:
  using CSlot::CSlot;

  // Refuses everything until devices cook.
  bool Put(ITakeable*) override { return false; }

  // The item grows to 1.25 when on, back to 1 when off.
  void SetHighlight(bool on);
  // Between days: the item goes back to its pool, the loop sound stops, the effect dies
  // and nothing cooks.
  void Reset();

  std::vector<CContainer*> m_aContainers;
  std::vector<int32_t> m_aAccepts;  // empty: every food
  int32_t m_nDeviceId = -1;
  CIngredient* m_pItem = nullptr;
  float m_fStageTime = 0.0f;  // 0: no timed stage
  int32_t m_nStageResult = -1;
  uint8_t m_bCooking = 0;
  uint8_t m_bEffectDiffAlpha = 0;
  int32_t m_nLoopSound = -1;  // -1: none
  int32_t m_nCompleteSound = -1;
  uint8_t m_bAllowTake = 1;
  float m_aEffectColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  CEffectGroup* m_pEffect = nullptr;
};

// The highlight of a carried or placed item's node: 1.25 on x, y and z when on, else 1.
void SetHighlightScale(Kestrom::CSprite3DNode& node, bool on);

}  // namespace Pannato
