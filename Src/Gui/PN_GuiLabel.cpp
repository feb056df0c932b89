/*
 * Replaces a layout text object with a text node of its own. SetLayoutObject builds the node over
 * the object and hides the original. AddToScene hands the node to the scene, and SetVisible shows
 * or hides it. SetLayoutObject must come first, since the other two dereference the node.
 */
#include "Src/Gui/PN_GuiLabel.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

CGuiLabel::~CGuiLabel() { ReleaseNode(m_pScene, m_pTextNode); }

void CGuiLabel::SetLayoutObject(CContext* context) {
  IGuiItem::SetLayoutObject(context);
  m_pTextNode = new CTextObjectNode("label text");
  m_pTextNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pTextNode->m_pObject = m_pObject;
  m_pTextNode->m_pDictionary = context ? context->m_pDictionary : nullptr;
  m_pObject->m_bVisible = false;
}

void CGuiLabel::AddToScene(Kestrom::CSceneManager& scene, const char* group) {
  scene.AddNode(m_pTextNode, group);
  m_pScene = &scene;
}

void CGuiLabel::SetVisible(bool visible) {
  IGuiItem::SetVisible(visible);
  SetNodeShown(*m_pTextNode, visible);
}

}  // namespace Pannato
