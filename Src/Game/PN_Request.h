#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

namespace Pannato {

class CLayout3DNode;
struct SFoodDef;

// The food's upgrade level in the current environment; -1 without a player or a level.
int32_t CurrentFoodUpgradeLevel(int32_t foodId);
// What the food sells for at that upgrade level: its own price at level 0, below, or where
// it has no upgrade prices.
float FoodPriceAtLevel(const SFoodDef& food, int32_t level);

// One thing a customer asks for: a dish (kind 0), which some other dishes may stand in
// for, or a single food (kind 1). Its icon node belongs to the customer's scene.
class CRequest : public CMemWatch {
 public:
  static constexpr uint8_t kDish = 0;
  static constexpr uint8_t kFood = 1;

  CRequest(int32_t itemId, uint8_t kind) : m_nItemId(itemId), m_nKind(kind) {}

  void SetDone(uint8_t done) { m_bDone = done; }
  // A dish's price; a food's at the level it is upgraded to in the current environment
  // (its own price without an upgrade). 0 without a catalogue.
  float GetPrice() const;
  // How long making it takes: a second for a food, the dish's make time for a dish.
  float GetMakeTime() const;

  CLayout3DNode* m_pIcon = nullptr;
  int32_t m_nItemId;
  uint8_t m_nKind;
  uint8_t m_bDone = 0;
  std::vector<int32_t> m_aAlternatives;  // dish ids; -1 for a name no dish has
};

}  // namespace Pannato
