/*
 * Gives a table slot its hover test and hover edges, and adds its scene nodes to their group. The
 * hover area is the node's sprite rectangle centred on the node's position. A node is hidden
 * before it joins its group. The base slot refuses every item.
 */
#include "Src/Game/PN_Slot.h"

#include <algorithm>
#include <limits>

#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_LayoutSpace.h"

namespace Pannato {

CSlot::~CSlot() {
  // Only a node set through SetNode is released, together with the scene it was added to, which
  // may be null.
  if (m_pNode) ReleaseNode(m_pScene, m_pNode);
}

// The base kind takes nothing; kinds that take items override this.
bool CSlot::Put(ITakeable*) { return false; }

bool CSlot::UpdateHover(float x, float y) {
  bool hovered = false;
  if (m_pNode) {
    const Vector4 centre = m_pNode->GetPosition();
    const Kestrom::CSpriteData& sprite = m_pNode->GetSpriteData();
    // Centre from the node's x and y, size from its sprite's width and height.
    hovered = IsPointInRect(x, y, centre.x, centre.y, sprite.GetWidth(), sprite.GetHeight(), false);
  }
  // A slot without a node counts as not hovered, and its flags are still updated with that.
  UpdateEdgeFlags(m_Hover, hovered);
  return hovered;
}

void CSlot::Unhover() {
  // Only a hovered slot gets the ended edge, so a second call changes nothing.
  if (!m_Hover.m_bValue) return;
  m_Hover.m_bValue = 0;
  m_Hover.m_bEnded = 1;
}

void CSlot::SetNode(Kestrom::CSprite3DNode* node, const char* group) {
  m_pNode = node;
  // The index stays -1 for a slot made without a scene.
  m_nSceneIndex = AddHiddenNode(m_pScene, node, group);
}

int32_t AddHiddenNode(Kestrom::CSceneManager* scene, Kestrom::ISceneNode* node, const char* group) {
  SetNodeShown(*node, false);
  // The node is hidden even when there is no scene to add it to.
  return scene ? scene->AddNode(node, group) : -1;
}

void MoveNodeToTop(Kestrom::CSceneManager* scene, Kestrom::ISceneNode* node, const char* group) {
  // The largest index places the node after every other of its group.
  if (scene) scene->SetNodeIndex(std::numeric_limits<int32_t>::max(), group, node);
}

bool AcceptsFood(const std::vector<int32_t>& accepted, int32_t foodId) {
  return accepted.empty() || std::find(accepted.begin(), accepted.end(), foodId) != accepted.end();
}

}  // namespace Pannato
