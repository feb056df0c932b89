#include "Src/Gui/PN_Button.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

using Kestrom::SLayoutObject;

CButton::~CButton() {
  for (CSpriteLayoutObj* node : {m_pExternIdle, m_pExternOver, m_pExternPressed}) {
    if (m_pScene) {
      m_pScene->RemoveNode(node);
    } else {
      delete node;
    }
  }
}

void CButton::SetLayoutObject(CContext* context) {
  IGuiItem::SetLayoutObject(context);
  if (!m_pObject || (m_pObject->m_nKind != SLayoutObject::kDummy && m_pObject->m_nKind != SLayoutObject::kSprite)) {
    FATAL("GuiButton: Wrong layout object type supplied");
  }
  for (CSpriteLayoutObj* node : {m_pExternIdle, m_pExternOver, m_pExternPressed}) {
    if (!node) continue;
    node->SetPosition({m_pObject->m_fX, m_pObject->m_fY, 0, 0});
    node->GetSpriteData().SetSize(m_pObject->m_fWidth, m_pObject->m_fHeight);
  }
  m_nLook = LOOK_IDLE;
}

void CButton::AddToScene(Kestrom::CSceneManager& scene, const char* group) {
  m_pScene = &scene;
  const bool shown[] = {true, false, false};
  int i = 0;
  for (CSpriteLayoutObj* node : {m_pExternIdle, m_pExternOver, m_pExternPressed}) {
    const bool show = shown[i++];
    if (!node) continue;
    SetNodeShown(*node, show);
    scene.AddNode(node, group);
  }
}

void CButton::SetVisible(bool visible) {
  IGuiItem::SetVisible(visible);
  if (!m_pExternIdle) return;
  m_pObject->m_bVisible = false;
  SetNodeShown(*m_pExternIdle, visible);
}

void CButton::Update(float) {
  if (!m_bVisible) return;
  const bool hovered = IsPointerOver();
  if (hovered != m_bHovered) {
    m_bHovered = hovered;
    m_bHoverChanged = true;
  }
  if (m_bHoverChanged) {
    SendHover(m_bHovered);
    ShowHover();
    m_bHoverChanged = false;
  }
}

void CButton::ShowHover() {
  if (m_pMouseOverObject) {
    m_pObject->m_bVisible = !m_bHovered;
    m_pMouseOverObject->m_bVisible = m_bHovered;
  }
  if (m_pExternIdle) SetNodeShown(*m_pExternIdle, !m_bHovered);
  if (m_pExternOver) SetNodeShown(*m_pExternOver, m_bHovered);
  if (m_pAdditionalIdleObject) m_pAdditionalIdleObject->m_bVisible = !m_bHovered;
  if (m_pAdditionalOverObject) m_pAdditionalOverObject->m_bVisible = m_bHovered;
}

}  // namespace Pannato
