#pragma once

// The screen tour's stops over a kitchen whose every upgrade is bought: its foods' boards and
// the room's upgrades at their top levels, in full swing.

#include <algorithm>
#include <string>

#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SaveData.h"
#include "Tests/Gui/ScreenTourDay.h"

namespace {

// The top level of every food place and of every place of the room.
const int32_t kTopFoodLevel = 3;

// Every place of the kitchen bought up to its top level, then the looks chosen again as a
// day's start chooses them.
inline void BuyEveryUpgrade(CGame& game) {
  Pannato::CLevelData& level = *game.GetLevelData();
  int32_t* row = game.GetProfile()->m_aUpgrades[game.GetEnvironment()];
  const auto& foods = level.GetIngredientUpgrades();
  for (size_t place = 0; place < std::min(foods.size(), size_t(Pannato::kUpgradePlaceCount)); ++place) {
    row[Pannato::kUpgradeFoodWord + place] = foods[place].m_nFoodId;
    row[Pannato::kUpgradeIngredientLevelWord + place] = kTopFoodLevel;
  }
  const auto& room = level.GetEnvironmentProps();
  for (size_t place = 0; place < std::min(room.size(), size_t(Pannato::kUpgradePlaceCount)); ++place)
    row[Pannato::kUpgradeEnvironmentLevelWord + place] = int32_t(room[place].m_aUpgrades.size()) - 1;
  level.ApplyUpgrades();
}

// The kitchen's last day with every upgrade bought, in full swing.
inline void UpgradedKitchenStops(CTourSteps& looks, int kitchen) {
  const std::string name = "4" + std::to_string(kitchen) + "-kitchen" + std::to_string(kitchen) + "-upgraded";
  CGame& game = looks.m_Game;
  const CFullSwing swing(game);
  looks.ServeDay(kitchen, kLastDay);
  looks.m_Steps.push_back(CheckStep([&game] { BuyEveryUpgrade(game); }));
  looks.m_Steps.push_back(CheckStep([swing] { swing.CallCustomers(); }));
  looks.m_Steps.push_back(UntilStep([swing] { return swing.CustomersWaiting(); }));
  looks.m_Steps.push_back(CheckStep([swing] { swing.SetMoodsAndFood(); }));
  Wait(looks.m_Steps, 3);
  looks.Look(name, {"HUD"}, [&game] { return OrderBubbles(game); });
}

}  // namespace
