// Any bytes as the first environment's file, the first byte choosing the level, over a small
// catalogue and kitchen of dummy layouts: loading ends in a level whose ids all lead to
// definitions and whose day has a finite length, which then takes its upgrade looks, is
// cleared and unloaded; or in a fatal refusal. Never in a crash or a leak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Tests/Fuzz/FixtureKitchen.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

using namespace Pannato;

namespace {

const int kLevelChoices = 16;  // one past the levels a file may hold

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckLevel(const CLevelData& level) {
  const CGameData& data = *CContext::Get()->m_pGameData;
  Require(std::isfinite(level.GetDayLength()) && level.GetDayLength() > 0.0f);
  Require(!level.GetCustomers().empty());
  for (const CCustomer* customer : level.GetCustomers()) {
    for (const auto& request : customer->GetRequests()) {
      Require(request->m_nKind == CRequest::kDish ? data.GetDishDef(request->m_nItemId) != nullptr
                                                  : data.GetFoodDef(request->m_nItemId) != nullptr);
      for (int32_t alternative : request->m_aAlternatives) Require(data.GetDishDef(alternative) != nullptr);
    }
  }
  for (const CIngredientSlot* spawner : level.GetSpawners()) Require(data.GetFoodDef(spawner->GetFoodId()) != nullptr);
  for (const CFoodTransformator* device : level.GetDevices()) {
    Require(device->m_nDeviceId >= 0 && device->m_nDeviceId < data.GetDeviceCount());
    for (const CContainer* container : device->m_aContainers) Require(container != nullptr);
  }
  for (const CCustomerSlot* place : level.GetCustomerSlots()) Require(place->m_pMoneySlot != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kestrom::CResourceManager& resources = EnvironmentFixture::Kitchen();
  if (size == 0) return 0;
  const int32_t levelIndex = data[0] % kLevelChoices;
  CFuzzContentFolder::Get().Write("App/Configs/Environment1.xml",
                                  std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  RefuseFatal([&resources, levelIndex] {
    CLevelData level(nullptr, &resources);
    level.Load(0, levelIndex);
    CheckLevel(level);
    level.ApplyUpgrades();
    level.Clear();
    level.Unload();
  });
  return 0;
}
