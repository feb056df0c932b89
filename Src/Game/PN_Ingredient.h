#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_Takeable.h"

class CEffectGroup;

namespace Pannato {

class CIngredientSlot;
class CSpriteObjectGlowNode;

// One food item, lent out by its spawner's pool: its food changes as it cooks, and a device
// it left may hand it a smoke trail that follows it and fades. The node belongs to the
// spawner; the trail to the device.
class CIngredient : public CMemWatch, public ITakeable {
 public:
  bool IsDish() const override { return false; }
  // Back to its spawner's pool: not cooking, hidden, no glow, no trail, natural size.
  void Release() override;

  // The trail for that many seconds from now; a null trail stops the current one.
  void StartTrailEffect(CEffectGroup* effect, float duration);
  // Moves the trail to the node's place in the effects' world and fades it; stops and
  // drops it once its time has passed.
  void UpdateTrailEffect(float dt);

  int32_t m_nFoodId = -1;
  CIngredientSlot* m_pSpawner = nullptr;
  CSpriteObjectGlowNode* m_pNode = nullptr;
  float m_fCookingTimer = 0.0f;
  CEffectGroup* m_pTrail = nullptr;
  float m_fTrailTime = 0.0f;
  float m_fTrailDuration = 0.0f;
};

}  // namespace Pannato
