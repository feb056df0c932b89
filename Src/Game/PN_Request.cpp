/*
 * Computes the prices and make times of customers' requests. A food's price follows its upgrade
 * level in the current environment, which is read through the context's lent player and level
 * data.
 */
#include "Src/Game/PN_Request.h"

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"

namespace Pannato {

float CRequest::GetPrice() const {
  if (m_nKind == kDish) {
    const SDishDef* dish = CContext::DishDef(m_nItemId);
    return dish ? dish->m_fPrice : 0.0f;
  }
  const SFoodDef* food = CContext::FoodDef(m_nItemId);
  return food ? FoodPriceAtLevel(*food, CurrentFoodUpgradeLevel(m_nItemId)) : 0.0f;
}

float CRequest::GetMakeTime() const {
  if (m_nKind != kDish) return 1.0f;
  const SDishDef* dish = CContext::DishDef(m_nItemId);
  return dish ? dish->m_fMakeTime : 0.0f;
}

int32_t CurrentFoodUpgradeLevel(int32_t foodId) {
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  if (!player) return -1;
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return player->GetFoodUpgradeLevel(level ? level->GetEnvironment() : -1, foodId);
}

float FoodPriceAtLevel(const SFoodDef& food, int32_t level) {
  // Level 0, -1 (no player or no entry) and any level past the upgrade list all fall back to the
  // food's own price; for example, level 2 with three upgrade entries uses entry 2's price.
  return level > 0 && size_t(level) < food.m_aUpgrades.size() ? food.m_aUpgrades[size_t(level)].m_fPrice
                                                              : food.m_fPrice;
}

}  // namespace Pannato
