/*
 * Draws a stretchable button from two textures per look: an edge piece at both ends, the right one
 * mirrored, and a wrapping fill between them. All three segments go through one shared sprite node
 * whose texture, size, position and scale are reset for each segment. Create loads the textures of
 * all four looks up front. SetLook selects a look and, for the over look, starts a short swell
 * that Update advances and Render applies through m_fScaleX and m_fScaleY. Text is drawn last,
 * over the segments.
 */
#include "Src/Gui/PN_ButtonNode.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

const char* const kLookNames[] = {"idle", "inactive", "over", "pressed"};
static_assert(std::size(kLookNames) == CButtonNode::kLookCount);
const float kOverPulseSpeed = 7.0f;
const float kSwell = 0.05f;
const float kPi = 3.14159265f;
// The fill reaches a little under each end, so no seam shows between the segments.
const float kFillEdgeShare = 1.95f;

// A missing resource is fatal, and an unloaded one is loaded now, so the texture is usable on
// return.
TextureRecord* ResidentTexture(const std::string& name) {
  Kestrom::CResourceJptTexture* resource =
      Kestrom::GetTextureJptResource(Kestrom::CResourceManager::Get(), name.c_str());
  if (!resource) FATAL("No TextureJpt resource \"%s\"", name.c_str());
  if (!resource->IsLoaded()) resource->Load();
  return resource->GetTextureObject()->GetTexture();
}

}  // namespace

CButtonNode::CButtonNode()
    : ISceneNode("button node"),
      m_pTextNode(new CTextObjectNode("textobjnode")),
      m_aLooks{},
      m_pSprite(new Kestrom::CSprite3DNode("button sprite")) {
  m_pSprite->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
  m_pTextNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  SetMaterial(new Kestrom::C2DMaterial("2dmat"));
}

CButtonNode* CButtonNode::Create(CButton& button) {
  // The button holds it at once, so that a missing look leaves nothing behind.
  CButtonNode* node = new CButtonNode();
  button.m_pButtonNode = node;
  for (int32_t look = 0; look < kLookCount; ++look) {
    SLook& data = node->m_aLooks[look];
    const std::string prefix = std::string("button_") + kLookNames[look];
    data.m_pEdge = ResidentTexture(prefix + "_edge");
    data.m_pFill = ResidentTexture(prefix + "_fill");
    // For example, an edge texture half as wide as it is tall gives an aspect of 0.5, so at height
    // 40 the edge is drawn 20 wide.
    data.m_fEdgeAspect = float(data.m_pEdge->GetWidth()) / float(data.m_pEdge->GetHeight());
    data.m_fPulseSpeed = look == CButton::LOOK_OVER ? kOverPulseSpeed : 1.0f;
  }
  return node;
}

CButtonNode::~CButtonNode() {
  delete m_pSprite;
  delete m_pTextNode;
}

void CButtonNode::SetLook(int32_t look) {
  m_nLook = look;
  if (look != CButton::LOOK_OVER) return;
  m_aLooks[look].m_fPulseTime = 0.0f;
  m_aLooks[look].m_bPulsing = true;
}

void CButtonNode::Update(float step) {
  SLook& over = m_aLooks[CButton::LOOK_OVER];
  if (!over.m_bPulsing || m_nLook == CButton::LOOK_INACTIVE) return;
  // The swell ends at its own size: a frame past the pulse's end would leave it shrunk.
  over.m_fPulseTime = std::min(over.m_fPulseTime + kOverPulseSpeed * step, 1.0f);
  if (over.m_fPulseTime >= 1.0f) over.m_bPulsing = false;
  m_fScaleX = m_fScaleY = over.m_bPulsing ? 1.0f + kSwell * std::sin(kPi * over.m_fPulseTime) : 1.0f;
}

void CButtonNode::DrawSegment(TextureRecord* texture, float x, float width, bool mirrored) {
  Kestrom::CSpriteData& sprite = m_pSprite->GetSpriteData();
  sprite.SetTexture(texture);
  sprite.SetSize(width, m_fHeight * m_fScaleY);
  m_pSprite->SetPosition({x, m_Position.y, m_Position.z, m_Position.w});
  // A negative x scale mirrors the segment about its centre.
  m_pSprite->m_Scale = {mirrored ? -1.0f : 1.0f, 1.0f, 1.0f, 0.0f};
  m_pSprite->Render();
}

void CButtonNode::Render() {
  if (m_nLook < 0 || m_nLook >= kLookCount) return;
  const SLook& look = m_aLooks[m_nLook];
  const float width = m_fWidth * m_fScaleX, height = m_fHeight * m_fScaleY;
  const float edge = look.m_fEdgeAspect * height;
  m_pSprite->m_nAddressU = m_pSprite->m_nAddressV = ADDRESS_CLAMP;
  // Take width 200, height 40 and aspect 0.5. The edge is 20 wide, with the left one centred at
  // x-90 and the right at x+90. The fill is 200-1.95*20 = 161 wide, running from x-80.5 to x+80.5
  // and so overlapping each edge by 0.5.
  DrawSegment(look.m_pEdge, m_Position.x - width / 2 + edge / 2, edge, false);
  // Mirrored, the right end's triangles turn the other way.
  CullOff();
  DrawSegment(look.m_pEdge, m_Position.x + width / 2 - edge / 2, edge, true);
  // Only the fill repeats its texture along U; the edges stay clamped.
  m_pSprite->m_nAddressU = ADDRESS_WRAP;
  DrawSegment(look.m_pFill, m_Position.x, width - kFillEdgeShare * edge, false);
  DepthWriteOff();
  DepthTestOff();
  if (!m_pTextObject) return;
  m_pTextNode->m_pObject = m_pTextObject;
  m_pTextNode->m_pTextOverride = m_pText;
  // The text is fitted to the unscaled size, so it does not follow the swell.
  m_pTextNode->FitBetweenEnds(m_fWidth, m_fHeight);
  m_pTextNode->Render();
}

}  // namespace Pannato
