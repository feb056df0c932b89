#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CStr.h"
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

  // Refuses dishes; an ingredient goes to PutOn.
  bool Put(ITakeable* item) override;
  // Takes the ingredient unless the device holds one or does not accept its food: it lies
  // at the device's place over the other items, the effect starts and, when the device
  // cooks that food, so does its first stage.
  bool PutOn(CIngredient* ingredient);
  // While cooking: the loop sound, the glow, and the end of a stage once its time is
  // passed (strictly): the item becomes the stage's result and the next stage starts, or
  // the chain ends (the containers filled when the device has any).
  void Update(float dt);
  // The item for the player's hand, trailing the device's effect for 3 s; null when the
  // device holds none or does not allow taking. Cooking state stays until the next PutOn.
  CIngredient* TakeItem();
  void StopEffect();
  // The effect's tint from the item's cooking stage s: 1 - 0.4 s on each colour, clamped to
  // 0..1; its alpha 0.2 up to stage 1 and 0.6 after with EffectDiffAlpha, else 1.
  void UpdateEffectColour();

  // Whether the device takes the food: any when it lists none.
  bool Accepts(int32_t foodId) const;
  // The item grows to 1.25 when on, back to 1 when off.
  void SetHighlight(bool on);
  // Between days: the item goes back to its pool, the loop sound stops, the effect dies
  // and nothing cooks.
  void Reset();

  CStr m_szName;  // the device's name in the catalogue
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

 private:
  // Takes the stage of the item's food on this device; false when there is none.
  bool StartStage();
  void FinishStage();
  void EndChain();
  void FillContainers();

  CIngredient* m_pTrailing = nullptr;  // the last item given the effect as its trail
};

// The highlight of a carried or placed item's node: 1.25 on x, y and z when on, else 1.
void SetHighlightScale(Kestrom::CSprite3DNode& node, bool on);

}  // namespace Pannato
