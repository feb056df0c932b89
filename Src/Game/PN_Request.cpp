#include "Src/Game/PN_Request.h"

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"

namespace Pannato {

float CRequest::GetPrice() const {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  if (!data) return 0.0f;
  if (m_nKind == kDish) {
    const SDishDef* dish = data->GetDishDef(m_nItemId);
    return dish ? dish->m_fPrice : 0.0f;
  }
  const SFoodDef* food = data->GetFoodDef(m_nItemId);
  return food ? FoodPriceAtLevel(*food, CurrentFoodUpgradeLevel(m_nItemId)) : 0.0f;
}

float CRequest::GetMakeTime() const {
  if (m_nKind != kDish) return 1.0f;
  const CContext* context = CContext::Get();
  const SDishDef* dish = context && context->m_pGameData ? context->m_pGameData->GetDishDef(m_nItemId) : nullptr;
  return dish ? dish->m_fMakeTime : 0.0f;
}

int32_t CurrentFoodUpgradeLevel(int32_t foodId) {
  const CContext* context = CContext::Get();
  if (!context || !context->m_pPlayer) return -1;
  const int32_t environment = context->m_pLevelData ? context->m_pLevelData->GetEnvironment() : -1;
  return context->m_pPlayer->GetFoodUpgradeLevel(environment, foodId);
}

float FoodPriceAtLevel(const SFoodDef& food, int32_t level) {
  return level > 0 && size_t(level) < food.m_aUpgrades.size() ? food.m_aUpgrades[size_t(level)].m_fPrice
                                                              : food.m_fPrice;
}

}  // namespace Pannato
