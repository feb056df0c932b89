/*
 * Mirrors a 2D layout object onto a 3D sprite node. The glow node adds a pulse that is drawn
 * additively over the sprite.
 */
#include "Src/Gui/PN_SpriteLayoutObj.h"

#include <cmath>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/RenderStates.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

const float kNoObjectSize = 0.2f;
const uint8_t kFullAlpha = 128;

}  // namespace

CSpriteLayoutObj::CSpriteLayoutObj(const char* name, SLayoutObject* object) : CSprite3DNode(name) {
  // The render method is set before SetObject, which reads the object.
  m_nRenderMethod = RENDER_OWN_AXES;
  SetObject(object);
}

void CSpriteLayoutObj::SetObject(SLayoutObject* object) {
  m_pObject = object;
  Kestrom::CSpriteData& sprite = GetSpriteData();
  if (!object) {
    sprite.SetSize(kNoObjectSize, kNoObjectSize);
    return;
  }
  const bool animated = object->m_nKind == SLayoutObject::kAnimatedSprite;
  // For other kinds the object is still stored, but the node keeps its earlier place, size and
  // colour, and both getters return null.
  if (object->m_nKind != SLayoutObject::kSprite && !animated) return;
  SetPosition({object->m_fX, object->m_fY, 0, 0});
  sprite.SetColour(object->GetRed(), object->GetGreen(), object->GetBlue(), object->GetAlpha());
  if (animated) {
    // The size offsets are read only here, so a change to them takes effect at the next SetObject.
    sprite.SetSize(object->m_fWidth + m_fSizeOffsetX, object->m_fHeight + m_fSizeOffsetY);
    m_Scale = {object->m_fScaleX, object->m_fScaleY, 1.0f, 0.0f};
  } else {
    sprite.SetTexture(object->m_pTexture);
    sprite.SetSize(object->m_fWidth, object->m_fHeight);
  }
}

SLayoutObject* CSpriteLayoutObj::GetSpriteObject() const {
  return m_pObject && m_pObject->m_nKind == SLayoutObject::kSprite ? m_pObject : nullptr;
}

SLayoutObject* CSpriteLayoutObj::GetTexAnimObject() const {
  return m_pObject && m_pObject->m_nKind == SLayoutObject::kAnimatedSprite ? m_pObject : nullptr;
}

void CSpriteObjectGlowNode::UpdateGlow(float step) {
  if (!m_bGlowing) return;
  // Each unit of step is one full cycle. The correction keeps the phase in 0..1 when the step is
  // negative.
  m_fGlowPhase = std::fmod(m_fGlowPhase + step, 1.0f);
  if (m_fGlowPhase < 0.0f) m_fGlowPhase += 1.0f;
  // The intensity is 1 at phase 0, falls to 0 at 0.5, then climbs back; phase 0.25 gives 0.5.
  m_fGlowIntensity = std::fabs(2.0f * (m_fGlowPhase - 0.5f));
}

void CSpriteObjectGlowNode::Render() {
  CSprite3DNode::Render();
  if (!m_bGlowing) return;
  Kestrom::CSpriteData& sprite = GetSpriteData();
  const uint8_t* colour = sprite.GetColour();
  BlendAdditive();
  BlendOn();
  // Intensity 0.5 gives alpha 64. The two passes below each add this light over the sprite.
  sprite.SetColour(colour[0], colour[1], colour[2], uint8_t(m_fGlowIntensity * kFullAlpha));
  CSprite3DNode::Render();
  CSprite3DNode::Render();
  sprite.SetColour(colour[0], colour[1], colour[2], kFullAlpha);
  BlendOff();
}

}  // namespace Pannato
