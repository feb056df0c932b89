#pragma once

#include <cstdint>
#include <vector>

#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_Pool.h"
#include "Src/Game/PN_Slot.h"

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CFoodTransformator;
class CGameData;
class CSpriteLayoutObj;

// A spawner: it gives out items of one food from its pool and takes back its own food.
// Its associated props are drawn for its upgrade level; in the coffee kitchen the props of
// the two coffee buttons show whether their machine is making coffee.
class CIngredientSlot : public CSlot {
 public:
  static const int32_t kDefaultPoolSize = 8;
  static const int32_t kCoffeeEnvironment = 2;

  // The pool's items are of that food, each with a hidden glow node "<name><index>" in the
  // group "Ingredients" that draws the icon.
  CIngredientSlot(Kestrom::CSceneManager* scene, const char* name, int32_t poolSize, int32_t foodId,
                  Kestrom::SLayoutObject* icon);
  // Takes the pool's and the props' nodes out of the scene.
  ~CIngredientSlot() override;

  // An ingredient of the spawner's food goes back into the pool.
  bool Put(ITakeable* item) override;

  // An item shown, or null when the pool is empty.
  CIngredient* Take();
  // The item takes the icon's look and the spawner's food again and is free to go out
  // first; its node is hidden.
  void ReturnToPool(CIngredient* ingredient);

  // A hidden prop node in the group "TableProps", the look of upgrade level `upgrade`.
  void AddProp(CSpriteLayoutObj* node, int32_t upgrade);
  // Only the props of that upgrade level are shown.
  void ShowPropsOfLevel(int32_t upgrade);
  // The icon, and with it the look of every item of the pool.
  void SetIcon(Kestrom::SLayoutObject* icon);

  // The coffee buttons, the trails of the items out and the props grown while hovered.
  void Update(float dt);
  // In the coffee kitchen: finds the coffee foods, the buttons' looks in the spawner's
  // layout (a missing one is fatal) and the two coffee machines among the devices.
  void SetupCoffeeButtons(int32_t environment, const CGameData& gameData,
                          const std::vector<CFoodTransformator*>& devices);

  struct SProp {
    CSpriteLayoutObj* m_pNode;
    int32_t m_nUpgrade;
  };

  int32_t GetFoodId() const { return m_nFoodId; }
  Kestrom::SLayoutObject* GetIcon() const { return m_pIcon; }
  const CPool<CIngredient>& GetPool() const { return m_Pool; }
  const std::vector<SProp>& GetProps() const { return m_aProps; }

  uint8_t m_bStaysInHand = 0;
  uint8_t m_bUserControlled = 1;
  uint8_t m_bAutoPlace = 0;
  uint8_t m_bAllowDrag = 1;

 private:
  // One coffee button: while its machine cooks it looks pressed.
  struct SCoffeeButton {
    int32_t m_nFoodId = -1;
    Kestrom::SLayoutObject* m_pPressed = nullptr;
    Kestrom::SLayoutObject* m_pIdle = nullptr;
    CFoodTransformator* m_pDevice = nullptr;
  };

  void UpdateCoffeeButtons();
  void TakeLook(CIngredient& ingredient) const;

  CPool<CIngredient> m_Pool;
  int32_t m_nFoodId;
  Kestrom::SLayoutObject* m_pIcon;
  std::vector<SProp> m_aProps;
  bool m_bCoffee = false;
  SCoffeeButton m_aCoffeeButtons[2];
};

}  // namespace Pannato
