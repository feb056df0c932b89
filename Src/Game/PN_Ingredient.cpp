/*
 * Puts a pooled ingredient back in its resting state and runs its optional smoke trail.
 * StartTrailEffect sets the trail and restarts its timer. UpdateTrailEffect moves the trail to the
 * node's projected place each frame, fades it, and drops it through StartTrailEffect(nullptr, 0)
 * once its time is over.
 */
#include "Src/Game/PN_Ingredient.h"

#include "Fulcra/World/CEffectGroup.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Gui/PN_EffectWCam.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

void CIngredient::Release() {
  m_fCookingTimer = 0.0f;
  SetNodeShown(*m_pNode, false);
  // The spawner's ReturnToPool also hides the node and restores its icon look and food id; the
  // resets after it still apply to the pooled item.
  m_pSpawner->ReturnToPool(this);
  m_pNode->m_bGlowing = false;
  StartTrailEffect(nullptr, 0.0f);
  // A pick-up flip turns culling off with the mirrored scale; both go back together.
  m_pNode->m_nFlags |= Kestrom::SCENE_NODE_CULLED;
  m_pNode->m_Scale = {1.0f, 1.0f, 1.0f, 0.0f};
  m_pNode->m_Offset = {0.0f, 0.0f, 0.0f, 0.0f};
}

void CIngredient::StartTrailEffect(CEffectGroup* effect, float duration) {
  // Only a null effect stops the current trail; any call restarts the clock from 0.
  if (!effect && m_pTrail) m_pTrail->Stop();
  m_pTrail = effect;
  m_fTrailTime = 0.0f;
  m_fTrailDuration = duration;
}

void CIngredient::UpdateTrailEffect(float dt) {
  if (!m_pTrail) return;
  CEffectWCam* effects = CContext::Lent(&CContext::m_pEffects);
  Vector4 place;
  // When there is no effects node or the projection fails, the trail keeps its last place but
  // still fades.
  if (effects && ProjectNodeToLayoutSpace(m_pNode->GetPosition(), *effects, place)) {
    m_pTrail->SetPosition({place.x, place.y, place.z});
  }
  m_fTrailTime += dt;
  // The value falls linearly from 1 to 0 over the duration: with a duration of 2 s and 0.5 s gone,
  // it is 1 - 0.25 = 0.75.
  m_pTrail->SetMaterialValue(1.0f - m_fTrailTime / m_fTrailDuration);
  // The trail ends on the first frame strictly past the duration, through the same path as an
  // explicit stop.
  if (m_fTrailTime > m_fTrailDuration) StartTrailEffect(nullptr, 0.0f);
}

}  // namespace Pannato
