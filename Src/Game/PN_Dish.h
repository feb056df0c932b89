#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_Takeable.h"

namespace Pannato {

class CDishSlot;
class CIngredient;
class CLayout3DNode;
struct SDishDef;
struct SRecipeEntry;

// The plate of a dish slot: the ingredients put on it in order, drawn as the layers of the
// dish they are becoming. The node belongs to the slot's scene.
class CDish : public CMemWatch, public ITakeable {
 public:
  CDish(CDishSlot& owner, CLayout3DNode* node) : m_pNode(node), m_pOwner(&owner) {}
  CDish(const CDish&) = delete;
  CDish& operator=(const CDish&) = delete;

  bool IsDish() const override { return true; }
  // Back on its slot, empty and hidden; its ingredients go back to their pools.
  void Release() override;

  // Whether the ingredient stays: a food the slot accepts that completes a recipe, or that
  // continues one in its order. Plays the put sound for every accepted food of the slot.
  bool AddIngredient(CIngredient* ingredient);
  // The node shows that dish's layout (none for -1).
  void SetDishId(int32_t dishId);
  // The node over the other items, at the slot's place.
  void PlaceOnSlot();
  // What its foods are worth at their base prices.
  float GetIngredientsValue() const;

  int32_t GetDishId() const { return m_nDishId; }
  bool IsRecognised() const { return m_bRecognised != 0; }
  const std::vector<CIngredient*>& GetIngredients() const { return m_aIngredients; }
  CLayout3DNode* GetNode() const { return m_pNode; }
  CDishSlot* GetOwner() const { return m_pOwner; }

 private:
  void PlayPutSound(int32_t foodId) const;
  // Whether the last ingredient continues the dish in its recipe's order.
  bool Continues(const SDishDef& dish) const;
  // The recipe's entry drawing the ingredient at that index: the k-th entry of its food for
  // the k-th ingredient of that food; null when there is none.
  static const SRecipeEntry* EntryFor(const SDishDef& dish, const std::vector<CIngredient*>& ingredients, size_t index);
  void Accept(int32_t dishId, CIngredient* ingredient);
  void ShowLayers(const SDishDef& dish);

  std::vector<CIngredient*> m_aIngredients;
  uint8_t m_bRecognised = 0;
  int32_t m_nDishId = -1;
  CLayout3DNode* m_pNode;
  CDishSlot* m_pOwner;
};

}  // namespace Pannato
