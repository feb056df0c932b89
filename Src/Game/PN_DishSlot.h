#pragma once

#include <cstdint>
#include <vector>

#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_Slot.h"

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// A place with a plate on which dishes are put together.
class CDishSlot : public CSlot {
 public:
  // The plate's node "Dish", hidden, in the group "Ingredients".
  explicit CDishSlot(Kestrom::CSceneManager* scene);
  // Takes the plate's node out of the scene.
  ~CDishSlot() override;

  // An ingredient the plate keeps.
  bool Put(ITakeable* item) override;
  // An empty list accepts every food.
  bool Accepts(int32_t foodId) const;
  // The plate grows to 1.25 when on, back to 1 when off.
  void SetHighlight(bool on);

  CDish& GetDish() { return m_Dish; }

  std::vector<int32_t> m_aAccepts;
  Kestrom::SLayoutObject* m_pIngredientHitBox = nullptr;  // the hover area while an item is carried

 private:
  CDish m_Dish;
};

}  // namespace Pannato
