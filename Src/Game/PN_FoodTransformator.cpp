#include "Src/Game/PN_FoodTransformator.h"

#include "Framework/Scene/ksSprite3DNode.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

const float kHighlightScale = 1.25f;

}  // namespace

void SetHighlightScale(Kestrom::CSprite3DNode& node, bool on) {
  const float scale = on ? kHighlightScale : 1.0f;
  node.m_Scale = {scale, scale, scale, 0.0f};
}

void CFoodTransformator::SetHighlight(bool on) {
  if (m_pItem) SetHighlightScale(*m_pItem->m_pNode, on);
}

void CFoodTransformator::Reset() {
  if (m_pItem) {
    m_pItem->Release();
    m_pItem = nullptr;
  }
  CContext* context = CContext::Get();
  if (m_nLoopSound >= 0 && context && context->m_pSoundPlayer) context->m_pSoundPlayer->StopSound(m_nLoopSound);
  if (m_pEffect) m_pEffect->Kill();
  m_bCooking = 0;
}

}  // namespace Pannato
