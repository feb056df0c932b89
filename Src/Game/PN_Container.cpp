/*
 * Holds one item at a time: Put fills the empty place and ReleaseItem releases the item and
 * empties the place.
 */
#include "Src/Game/PN_Container.h"

#include <algorithm>

#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

bool CContainer::Put(ITakeable* item) {
  if (m_pItem) return false;
  if (!item->IsDish()) {
    auto* ingredient = static_cast<CIngredient*>(item);
    // The food id must appear in m_aAccepts, so an empty list refuses every ingredient but never a
    // dish.
    if (std::find(m_aAccepts.begin(), m_aAccepts.end(), ingredient->m_nFoodId) == m_aAccepts.end()) return false;
    MoveNodeToTop(GetScene(), ingredient->m_pNode, "Ingredients");
    ingredient->m_pNode->SetPosition(GetNode()->GetPosition());
  }
  m_pItem = item;
  return true;
}

void CContainer::ReleaseItem() {
  if (!m_pItem) return;
  m_pItem->Release();
  m_pItem = nullptr;
}

}  // namespace Pannato
