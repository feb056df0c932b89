/*
 * Draws a 2D layout through one shared sprite node and one text node, both refilled for each
 * object at draw time. SetLayout and BindObjects size the per-object visible, colour and
 * draw-order arrays to the layout's count. The other methods index those arrays by layout object
 * index, so BindObjects must run again whenever the object count changes. Scale changes are
 * written into the layout objects themselves, while visibility and colour stay in this node.
 */
#include "Src/Gui/PN_Layout3DNode.h"

#include <cstring>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

const uint32_t kOpaqueWhite = 0xFFFFFFFF;

// A prefix test: "root/a" matches both "root/a" and "root/ab", so one name can select a whole
// group.
bool BeginsWith(const CStr& name, const char* prefix) {
  return std::strncmp(name.GetText(), prefix, std::strlen(prefix)) == 0;
}

// Colours are A8R8G8B8: 0x80336699 gives red 0x33, green 0x66, blue 0x99 and alpha 0x80.
void SetSpriteColor(Kestrom::CSpriteData& sprite, uint32_t color) {
  sprite.SetColour(uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), uint8_t(color >> 24));
}

}  // namespace

CLayout3DNode::CLayout3DNode(const char* name)
    : ISceneNode(name),
      m_pSprite(new Kestrom::CSprite3DNode("sprite")),
      m_pText(new CTextObjectNode("text object node")) {
  m_pSprite->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
}

// The node owns both helper nodes its constructor made.
CLayout3DNode::~CLayout3DNode() {
  delete m_pSprite;
  delete m_pText;
}

void CLayout3DNode::SetLayout(Kestrom::CResourceLayout2D* layout) {
  m_pLayoutResource = layout;
  BindObjects();
}

void CLayout3DNode::BindObjects() {
  // A null resource or a null layout leaves the arrays empty and rendering off.
  m_pLayout = m_pLayoutResource ? m_pLayoutResource->GetLayout() : nullptr;
  const uint32_t count = m_pLayout ? m_pLayout->GetCount() : 0;
  m_aVisible.assign(count, 1);
  m_aColors.resize(count);
  m_aDrawOrder.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const SLayoutObject& object = *m_pLayout->GetObject(i);
    // Only plain sprites keep their layout colour here; the others start white, which is used when
    // colours are overridden or the sprite is animated.
    m_aColors[i] = object.m_nKind == SLayoutObject::kSprite ? object.m_nColor : kOpaqueWhite;
    m_aDrawOrder[i] = int32_t(i);
  }
}

void CLayout3DNode::UpdateObjects(float step) {
  if (!m_pLayout) return;
  for (uint32_t i = 0; i < m_pLayout->GetCount(); ++i) {
    const SLayoutObject& object = *m_pLayout->GetObject(i);
    if (object.m_nKind == SLayoutObject::kAnimatedSprite && object.m_pAnimation) object.m_pAnimation->Update(step);
  }
}

void CLayout3DNode::SetObjectVisible(const char* name, bool visible) {
  if (!m_pLayout) return;
  for (uint32_t i = 0; i < m_pLayout->GetCount(); ++i) {
    const SLayoutObject& object = *m_pLayout->GetObject(i);
    if (!BeginsWith(object.m_szName, name)) continue;
    m_aVisible[i] = visible;
    Kestrom::CTextureAnimation* animation =
        object.m_nKind == SLayoutObject::kAnimatedSprite ? object.m_pAnimation : nullptr;
    if (!animation) continue;
    // Hiding rewinds, so the next show starts from the first frame; showing an animation that is
    // already playing leaves it running.
    if (!visible) {
      animation->Stop();
      animation->SetProgress(0.0f);
    } else if (!animation->IsPlaying()) {
      animation->SetProgress(0.0f);
      animation->Play();
    }
  }
}

void CLayout3DNode::SetObjectScale(const char* name, float x, float y) {
  if (!m_pLayout) return;
  for (uint32_t i = 0; i < m_pLayout->GetCount(); ++i) {
    // The scale is written into the shared layout object, so it lasts beyond this node and is seen
    // by any other user of the layout.
    SLayoutObject& object = *m_pLayout->GetObject(i);
    if (object.m_nKind != SLayoutObject::kSprite || !BeginsWith(object.m_szName, name)) continue;
    object.m_fScaleX = x;
    object.m_fScaleY = y;
  }
}

void CLayout3DNode::SetObjectColor(uint32_t color, uint32_t index) { m_aColors[index] = color; }

void CLayout3DNode::HideAllObjects() { m_aVisible.assign(m_aVisible.size(), 0); }

void CLayout3DNode::Render() {
  if (!m_pLayout) return;
  // With draw order on, the i-th object drawn is m_aDrawOrder[i], so that array must hold valid
  // object indices.
  for (uint32_t i = 0; i < m_aVisible.size(); ++i) RenderObject(m_bUseDrawOrder ? uint32_t(m_aDrawOrder[i]) : i);
}

void CLayout3DNode::RenderObject(uint32_t index) {
  const SLayoutObject& object = *m_pLayout->GetObject(index);
  if (!object.m_bVisible || !m_aVisible[index]) return;
  if (object.m_nKind == SLayoutObject::kText) {
    m_pText->m_pObject = m_pLayout->GetObject(index);
    m_pText->m_pDictionary = m_pDictionary;
    m_pText->m_fAlpha = m_fAlpha;
    m_pText->Render();
    return;
  }
  const bool animated = object.m_nKind == SLayoutObject::kAnimatedSprite;
  if (object.m_nKind != SLayoutObject::kSprite && !animated) return;

  // The position is the node's position plus the optional offset plus the object's place, which
  // the node scales for plain sprites only. For example, node x 2, scale 3 and object x 1 give x
  // 5, or 3 when the sprite is animated.
  const float baseX = m_fX + (m_pPositionOffset ? m_pPositionOffset[0] : 0.0f);
  const float baseY = m_fY + (m_pPositionOffset ? m_pPositionOffset[1] : 0.0f);
  const float baseZ = m_fZ + (m_pPositionOffset ? m_pPositionOffset[2] : 0.0f);
  // An animated sprite keeps its place whatever the node's scale.
  const float placeX = animated ? 1.0f : m_fScaleX, placeY = animated ? 1.0f : m_fScaleY;
  m_pSprite->SetPosition({placeX * object.m_fX + baseX, placeY * object.m_fY + baseY, baseZ, 0});
  m_pSprite->m_Scale = {m_fScaleX * object.m_fScaleX, m_fScaleY * object.m_fScaleY, m_fScaleZ, 0};
  Kestrom::CSpriteData& sprite = m_pSprite->GetSpriteData();
  sprite.SetSize(object.m_fWidth + m_fSizeOffsetX, object.m_fHeight + m_fSizeOffsetY);
  if (animated || m_bOverrideColor) {
    // Alpha comes from m_fAlpha, not from the object: 1.0 gives 128 and 0.5 gives 64, placed over
    // the stored colour's RGB.
    const uint32_t alpha = uint32_t(128.0f * m_fAlpha) & 0xFF;
    SetSpriteColor(sprite, (m_aColors[index] & 0x00FFFFFF) | alpha << 24);
  } else {
    SetSpriteColor(sprite, object.m_nColor);
  }
  if (animated) {
    if (object.m_pAnimation) object.m_pAnimation->FillSpriteFrame(sprite);
  } else {
    sprite.SetTexture(object.m_pTexture);
    // An animated sprite leaves its frame's corners in the shared sprite.
    sprite.ResetUVs();
  }
  // Culling is turned off for the draw and turned back on only if it was on before, so the
  // caller's state survives.
  const bool culling = g_RenderStates.m_bCullingEnabled;
  CullOff();
  m_pSprite->Render();
  if (culling) CullOn();
}

}  // namespace Pannato
