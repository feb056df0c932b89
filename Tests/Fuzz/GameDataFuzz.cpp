// Any bytes as the game data file, with the demo's layouts registered (not loaded): reading
// it ends in a catalogue whose ids all lead to definitions, or in a fatal refusal, never in
// a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Src/Game/PN_GameData.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

using namespace Pannato;

namespace {

const char* const kDemoLayouts[] = {
    "Foods", "Dish_Hamburger", "Dish_HamburgerSalad", "Dish_Hotdog", "Dish_HotdogKetchup", "Customer_Girl",
    "Customer_Boy", "Customer_Grandpa",
    // The later kitchens'.
    "Dish_EggToast", "Dish_SausageMash", "Dish_BigBreakfast", "Dish_PancakeJam", "Dish_PancakeCream", "Dish_SteakPlate",
    "Dish_FishPlate", "Dish_SturgeonPlate", "Dish_OctopusPlate", "Dish_GalaPlate", "Customer_Worker", "Customer_Nurse",
    "Customer_Student", "Customer_Granny", "Customer_Gentleman", "Customer_Lady", "Customer_Diva", "Customer_Captain"};

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

Kestrom::CResourceManager& DemoLayouts() {
  static Kestrom::CResourceManager* manager = [] {
    auto* made = new Kestrom::CResourceManager;
    auto* loader = new Kestrom::CResLayout2DLoader(made);
    made->AddLoader("Layout2D", loader);
    for (const char* name : kDemoLayouts) {
      made->AddResource("Layout2D", name, loader->Create(name, name, nullptr, false, false));
    }
    Kestrom::CResourceManager::SetGlobal(made);
    return made;
  }();
  return *manager;
}

// Prices convert to whole money without passing int32_t; times never run backwards.
bool IsPrice(float price) { return price >= 0.0f && price <= 2147483520.0f; }
bool IsTime(float time) { return time >= 0.0f && std::isfinite(time); }

// Every id a definition holds leads to a definition of its kind; every number is in range.
void CheckIds(const CGameData& data) {
  std::vector<int32_t> foods;
  for (int32_t food = 0; food < data.GetFoodCount(); ++food) {
    const SFoodDef* def = data.GetFoodDef(food);
    Require(def && def->m_nId == food);
    Require(IsPrice(def->m_fPrice) && std::isfinite(def->m_vCursorOffset.x) && std::isfinite(def->m_vRequestScale.y));
    for (const SUpgradeEntry& upgrade : def->m_aUpgrades)
      Require(IsPrice(upgrade.m_fPrice) && IsPrice(upgrade.m_fUpgradeCost));
    for (const SStageEntry& stage : def->m_aStages) {
      Require(IsTime(stage.m_fTime));
      Require(stage.m_nDeviceId >= 0 && stage.m_nDeviceId < data.GetDeviceCount());
      Require(stage.m_nResultId >= 0 && stage.m_nResultId < food);
      Require(data.GetStage(food, stage.m_nDeviceId) != nullptr);
    }
    foods.push_back(food);
  }
  for (int32_t dish = 0; dish < data.GetDishCount(); ++dish) {
    Require(IsPrice(data.GetDishDef(dish)->m_fPrice) && IsTime(data.GetDishDef(dish)->m_fMakeTime));
    for (const SRecipeEntry& entry : data.GetDishDef(dish)->m_aRecipe) {
      Require(data.GetFoodDef(entry.m_nFoodId) != nullptr);
      for (int32_t required : entry.m_aRequires) Require(data.GetFoodDef(required) != nullptr);
    }
  }
  std::vector<SDishMatch> matches;
  data.MatchDishes(foods, matches);
  for (const SDishMatch& match : matches) Require(data.GetDishDef(match.m_nDishId) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DemoLayouts();
  CFuzzContentFolder::Get().Write(CGameData::kFileName, std::string(reinterpret_cast<const char*>(data), size));
  RefuseFatal([] {
    CGameData gameData;
    gameData.Load();
    CheckIds(gameData);
  });
  return 0;
}
