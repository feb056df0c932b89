/*
 * Gives a slot its plate. The constructor makes a "Dish" node with a 2D material and adds it,
 * hidden, to the "Ingredients" group. Put hands ingredients on to the plate, and the destructor
 * takes the node out of the scene again.
 */
#include "Src/Game/PN_DishSlot.h"

#include "Framework/Scene/ks2DMaterial.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

namespace {

// The plate's scale on all three axes while it is highlighted.
const float kHighlightScale = 1.25f;

CLayout3DNode* NewPlateNode() {
  auto* node = new CLayout3DNode("Dish");
  node->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  return node;
}

}  // namespace

CDishSlot::CDishSlot(Kestrom::CSceneManager* scene) : CSlot(scene), m_Dish(*this, NewPlateNode()) {
  AddHiddenNode(scene, m_Dish.GetNode(), "Ingredients");
}

CDishSlot::~CDishSlot() { ReleaseNode(GetScene(), m_Dish.GetNode()); }

bool CDishSlot::Put(ITakeable* item) {
  // A dish never goes on another plate; only items that are not dishes are cast to ingredients.
  return !item->IsDish() && m_Dish.AddIngredient(static_cast<CIngredient*>(item));
}

bool CDishSlot::Accepts(int32_t foodId) const { return AcceptsFood(m_aAccepts, foodId); }

void CDishSlot::SetHighlight(bool on) {
  const float scale = on ? kHighlightScale : 1.0f;
  CLayout3DNode& node = *m_Dish.GetNode();
  node.m_fScaleX = node.m_fScaleY = node.m_fScaleZ = scale;
}

}  // namespace Pannato
