// Bytes as frames of play in the fixture kitchen: each frame puts the pointer at the centre of
// a slot (or of a plate's box for foods) or at a raw place, presses the main and the second
// button or not, sets what the customers at the counter answer, may leave money at a place,
// and lasts 0..0.5 s. After every frame each item lent by a pool is in exactly one place
// (a plate, a container, a device or the hand) and the pools' counts balance.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_CounterCustomer.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Tests/Fuzz/FixtureKitchen.h"

using namespace Pannato;

namespace {

const size_t kFrameSize = 3;
const uint8_t kRawPlace = 0x80;
const float kLongestFrame = 0.5f;

enum EFrameFlags : uint8_t {
  FRAME_MAIN = 1,
  FRAME_SECOND = 2,
  FRAME_WANTS = 4,
  FRAME_TAKES = 8,
  FRAME_MONEY = 16,
  FRAME_SECOND_PLACE = 32,
};

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Answers as the current frame says.
class CBytesCustomer : public ICounterCustomer {
 public:
  bool WantsDish(const CDish&) const override { return m_bWants; }
  bool AcceptsItem(const CIngredient&) const override { return m_bWants; }
  bool Serve(CDish*, CIngredient*) override { return m_bTakes; }
  void SetGlowVisible(bool) override {}
  void SetGlowIntensity(float) override {}

  bool m_bWants = false;
  bool m_bTakes = false;
};

// Where the pointer may go: every slot's centre and every plate's box for foods.
std::vector<Vector4> Targets(const CLevelData& level) {
  std::vector<Vector4> targets;
  auto add = [&targets](const CSlot& slot) { targets.push_back(slot.GetNode()->GetPosition()); };
  for (const CIngredientSlot* slot : level.GetLevelSpawners()) add(*slot);
  for (const CDishSlot* slot : level.GetDishSlots()) {
    add(*slot);
    if (const Kestrom::SLayoutObject* box = slot->m_pIngredientHitBox) targets.push_back({box->m_fX, box->m_fY, 0, 0});
  }
  for (const CCustomerSlot* slot : level.GetCustomerSlots()) {
    add(*slot);
    add(*slot->m_pMoneySlot);
  }
  for (const CFoodTransformator* slot : level.GetDevices()) add(*slot);
  for (const CContainer* slot : level.GetContainers()) add(*slot);
  if (level.GetTrash()) add(*level.GetTrash());
  return targets;
}

// The framework input, made once; the frames set the buttons' states themselves.
Kestrom::CInput& Input() {
  static Kestrom::CInputModule* module = [] {
    auto* made = new Kestrom::CInputModule;
    made->Start();
    return made;
  }();
  return *module->GetInput();
}

void SetButton(int32_t action, bool pressed) {
  Kestrom::SInputAction& state = *Input().GetAction(0, action);
  state.m_bPrevious = false;
  state.m_bCurrent = pressed;
}

void CheckItems(CLevelData& level, const CCookingManager& manager) {
  std::map<const CIngredient*, int> places;
  if (manager.GetHandIngredient()) ++places[manager.GetHandIngredient()];
  for (CDishSlot* slot : level.GetDishSlots()) {
    for (const CIngredient* item : slot->GetDish().GetIngredients()) ++places[item];
  }
  for (const CContainer* container : level.GetContainers()) {
    if (container->m_pItem && !container->m_pItem->IsDish()) ++places[static_cast<CIngredient*>(container->m_pItem)];
  }
  for (const CFoodTransformator* device : level.GetDevices()) {
    if (device->m_pItem) ++places[device->m_pItem];
  }
  std::map<const CIngredientSlot*, int32_t> out;
  for (const auto& [item, count] : places) {
    Require(count == 1);
    ++out[item->m_pSpawner];
  }
  for (const CIngredientSlot* spawner : level.GetSpawners()) {
    Require(out[spawner] + spawner->GetPool().GetFreeCount() == spawner->GetPool().GetCapacity());
  }
}

// The fixture kitchen's first day, loaded once; each input starts from a cleared kitchen.
CLevelData& Day() {
  static CLevelData* level = [] {
    CFuzzContentFolder::Get().Write("App/Configs/Environment1.xml", EnvironmentFixture::kEnvironment);
    auto* made = new CLevelData(nullptr, &EnvironmentFixture::Kitchen());
    CContext::Get()->m_pLevelData = made;
    made->Load(0, 0);
    return made;
  }();
  return *level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CLevelData& level = Day();
  level.Clear();
  std::vector<CBytesCustomer> customers(level.GetCustomerSlots().size());
  for (size_t i = 0; i < customers.size(); ++i) {
    level.GetCustomerSlots()[i]->m_pCustomer = &customers[i];
    level.GetCustomerSlots()[i]->m_pMoneySlot->Reset();
  }
  const std::vector<Vector4> targets = Targets(level);
  CCookingManager manager(level);
  // Nothing hovered from an earlier input.
  SetButton(CCookingManager::kMainAction, false);
  SetButton(CCookingManager::kSecondAction, false);
  manager.ReadInput();
  manager.UpdateHoveredSlot(true);
  for (size_t at = 0; at + kFrameSize <= size; at += kFrameSize) {
    const uint8_t place = data[at], flags = data[at + 1], value = data[at + 2];
    g_PointerPosition = place < kRawPlace ? targets[place % targets.size()]
                                          : Vector4{float(place - kRawPlace) / 8.0f - 2.0f, 0.0f, 0.0f, 0.0f};
    for (CBytesCustomer& customer : customers) {
      customer.m_bWants = flags & FRAME_WANTS;
      customer.m_bTakes = flags & FRAME_TAKES;
    }
    if ((flags & FRAME_MONEY) && !customers.empty()) {
      CMoneySlot& money =
          *level.GetCustomerSlots()[(flags & FRAME_SECOND_PLACE) ? customers.size() - 1 : 0]->m_pMoneySlot;
      money.m_fMoney = float(value) / 10.0f;
      money.m_fTip = float(value % 3);
    }
    SetButton(CCookingManager::kMainAction, flags & FRAME_MAIN);
    SetButton(CCookingManager::kSecondAction, flags & FRAME_SECOND);
    manager.ReadInput();
    manager.UpdateHoveredSlot(false);
    manager.Update(float(value) / 255.0f * kLongestFrame);
    CheckItems(level, manager);
  }
  manager.Reset();
  CheckItems(level, manager);
  for (CCustomerSlot* slot : level.GetCustomerSlots()) slot->m_pCustomer = nullptr;
  return 0;
}
