#include "Src/Gui/PN_Tutorial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>
#include <vector>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Src/Gui/PN_TextBubble.h"

namespace Pannato {

// The condition that ends a step. It has no default, so that a row without one does not
// compile.
struct CTutorial::SCondition {
  constexpr SCondition(bool (CTutorial::*holds)() const) : m_pHolds(holds) {}
  SCondition(std::nullptr_t) = delete;
  bool (CTutorial::*m_pHolds)() const;
};

// One step, a row of the lessons' table, the whole of what the step does: its sentence
// (another while the hand holds something); its targets, each step finding its own (the
// spawner of its food first); what its arrow points at on entry; the slots that answer the
// pointer; while the hand is empty and while it carries, where the arrow goes; how the
// customers and the cooking run; the food whose first cooking stage it waits; where its
// bubble stands on screen while no arrow shows (beside an arrow, it stands by the arrow); the
// condition that ends it, what of the input that met it is used up, and the step that follows
// (none: the sequence ends); whether the day clock stands meanwhile; and what it does on entry
// and on leaving beyond all that.
struct CTutorial::SStep {
  int32_t m_nStep;
  const char* m_pKey;
  const char* m_pCarryingKey = nullptr;
  const char* m_pSpawnerFood = nullptr;
  bool (CTutorial::*m_pTargets)(const STargets& before, STargets& own) const = nullptr;
  ETarget m_eArrow = TARGET_NONE;
  bool m_bHideArrow = false;
  ETarget m_aHover[2] = {TARGET_NONE, TARGET_NONE};
  ETarget m_eFrom = TARGET_NONE, m_eTo = TARGET_NONE;
  ECustomers m_eCustomers = CUSTOMERS_FROZEN;
  ECooking m_eCooking = COOKING_IDLE;
  const char* m_pWaitFood = nullptr;
  float m_fBubbleX = 0.0f, m_fBubbleY = 0.7f;
  SCondition m_Done;
  EUsedUp m_eUsedUp = USED_UP_NOTHING;
  int32_t m_nNext = kNoStep;
  bool m_bHoldsClock = true;
  void (CTutorial::*m_pEnter)() = nullptr;
  void (CTutorial::*m_pLeave)() = nullptr;
};

const CTutorial::SStep CTutorial::kSteps[] = {
    {.m_nStep = STEP_INTRO,
     .m_pKey = "TUTORIAL_INTRO",
     .m_eCustomers = CUSTOMERS_ALL,
     .m_Done = &CTutorial::FirstCustomerWaitsAlone,
     .m_nNext = STEP_BREAD,
     .m_bHoldsClock = false},
    {.m_nStep = STEP_BREAD,
     .m_pKey = "TUTORIAL_BREAD",
     .m_pSpawnerFood = "BreadHamburger",
     .m_eArrow = TARGET_SPAWNER,
     .m_aHover = {TARGET_SPAWNER},
     .m_eCustomers = CUSTOMERS_FIRST_BUBBLE,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::SpawnerPressed,
     .m_eUsedUp = USED_UP_SPAWNER_PRESS,
     .m_nNext = STEP_MEAT},
    {.m_nStep = STEP_MEAT,
     .m_pKey = "TUTORIAL_MEAT",
     .m_pSpawnerFood = "HamRaw",
     .m_eArrow = TARGET_SPAWNER,
     .m_aHover = {TARGET_SPAWNER},
     .m_eCustomers = CUSTOMERS_FIRST_BUBBLE,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::SpawnerPressed,
     .m_eUsedUp = USED_UP_SPAWNER_PRESS,
     .m_nNext = STEP_MEAT_COOKING},
    {.m_nStep = STEP_MEAT_COOKING,
     .m_pKey = "TUTORIAL_MEATCOOKING",
     .m_bHideArrow = true,
     .m_eCustomers = CUSTOMERS_FIRST_BUBBLE,
     .m_eCooking = COOKING_RUNS,
     .m_pWaitFood = "HamRaw",
     .m_fBubbleX = 0.8f,
     .m_fBubbleY = 0.0f,
     .m_Done = &CTutorial::WaitOver,
     .m_nNext = STEP_MEAT_ON_BREAD},
    {.m_nStep = STEP_MEAT_ON_BREAD,
     .m_pKey = "TUTORIAL_MEATONBREAD1",
     .m_pCarryingKey = "TUTORIAL_MEATONBREAD2",
     .m_pTargets = &CTutorial::DeviceAndDish,
     .m_aHover = {TARGET_DEVICE, TARGET_DISH},
     .m_eFrom = TARGET_DEVICE,
     .m_eTo = TARGET_DISH,
     .m_eCooking = COOKING_STANDS,
     .m_Done = &CTutorial::DishBuilt,
     .m_nNext = STEP_HAMBURGER_TO_CUSTOMER},
    {.m_nStep = STEP_HAMBURGER_TO_CUSTOMER,
     .m_pKey = "TUTORIAL_HAMBURGERTOCUSTOMER1",
     .m_pCarryingKey = "TUTORIAL_HAMBURGERTOCUSTOMER2",
     .m_pTargets = &CTutorial::CustomerAndDish,
     .m_aHover = {TARGET_SERVED_SLOT, TARGET_DISH},
     .m_eFrom = TARGET_DISH,
     .m_eTo = TARGET_SERVED_SLOT,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::FirstCustomerLeaving,
     .m_nNext = STEP_CUSTOMER_SERVED},
    {.m_nStep = STEP_CUSTOMER_SERVED,
     .m_pKey = "TUTORIAL_CUSTOMERSERVED",
     .m_pTargets = &CTutorial::ServedMoney,
     .m_eArrow = TARGET_SERVED_MONEY,
     .m_aHover = {TARGET_SERVED_SLOT, TARGET_SERVED_MONEY},
     .m_eCustomers = CUSTOMERS_ALL,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::MoneyCollected,
     .m_bHoldsClock = false},
    {.m_nStep = STEP_SALAD,
     .m_pKey = "TUTORIAL_2_SALAD",
     .m_bHideArrow = true,
     .m_fBubbleX = 0.45f,
     .m_fBubbleY = -0.2f,
     .m_Done = &CTutorial::ClickRecorded,
     .m_eUsedUp = USED_UP_CLICK},
    {.m_nStep = STEP_COLA,
     .m_pKey = "TUTORIAL_COLA",
     .m_pSpawnerFood = "Cola",
     .m_pTargets = &CTutorial::ColaCustomer,
     .m_eArrow = TARGET_SPAWNER,
     .m_aHover = {TARGET_CUSTOMER_SLOT, TARGET_SPAWNER},
     .m_eFrom = TARGET_SPAWNER,
     .m_eTo = TARGET_CUSTOMER_SLOT,
     .m_eCustomers = CUSTOMERS_TAUGHT_BUBBLE,
     .m_eCooking = COOKING_STANDS,
     .m_Done = &CTutorial::ColaServed},
    {.m_nStep = STEP_HOTDOG_BREAD,
     .m_pKey = "TUTORIAL_3_BREAD",
     .m_pSpawnerFood = "BreadHotDog",
     .m_bHideArrow = true,
     .m_Done = &CTutorial::ClickRecorded,
     .m_eUsedUp = USED_UP_CLICK,
     .m_pEnter = &CTutorial::UseFixedLayout},
    {.m_nStep = STEP_KETCHUP,
     .m_pKey = "TUTORIAL_KETCHUP",
     .m_pSpawnerFood = "Ketchup",
     .m_eArrow = TARGET_SPAWNER,
     .m_Done = &CTutorial::ClickRecorded,
     .m_eUsedUp = USED_UP_CLICK},
    {.m_nStep = STEP_POTATOES,
     .m_pKey = "TUTORIAL_4_POTATOES",
     .m_pSpawnerFood = "Potatoes",
     .m_pTargets = &CTutorial::FriesCustomer,
     .m_eArrow = TARGET_SPAWNER,
     .m_aHover = {TARGET_SPAWNER},
     .m_eCustomers = CUSTOMERS_FIRST_ARRIVES,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::SpawnerPressed,
     .m_eUsedUp = USED_UP_SPAWNER_PRESS,
     .m_nNext = STEP_POTATOES_COOKING},
    {.m_nStep = STEP_POTATOES_COOKING,
     .m_pKey = "TUTORIAL_4_COOKING",
     .m_pTargets = &CTutorial::FriesCustomer,
     .m_eCustomers = CUSTOMERS_NO_ARRIVALS,
     .m_eCooking = COOKING_RUNS,
     .m_pWaitFood = "Potatoes",
     .m_Done = &CTutorial::WaitOver,
     .m_nNext = STEP_FRIES_TO_CUSTOMER},
    {.m_nStep = STEP_FRIES_TO_CUSTOMER,
     .m_pKey = "TUTORIAL_4_TOCUSTOMER1",
     .m_pCarryingKey = "TUTORIAL_4_TOCUSTOMER2",
     .m_pTargets = &CTutorial::ContainerAndCustomer,
     .m_aHover = {TARGET_SERVED_SLOT, TARGET_CONTAINER},
     .m_eFrom = TARGET_CONTAINER,
     .m_eTo = TARGET_SERVED_SLOT,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::FirstCustomerLeaving},
    {.m_nStep = STEP_MEAT_BURNED,
     .m_pKey = "TUTORIAL_MEATBURNED",
     .m_pTargets = &CTutorial::BurnedItemAndTrash,
     .m_aHover = {TARGET_BURNED_SOURCE, TARGET_TRASH},
     .m_eFrom = TARGET_ITEM,
     .m_eTo = TARGET_TRASH,
     .m_eCooking = COOKING_STANDS,
     .m_Done = &CTutorial::BurnedItemGone},
    {.m_nStep = STEP_MONEY,
     .m_pKey = "TUTORIAL_DONTFORGETMONEY",
     .m_aHover = {TARGET_MONEY_LEFT},
     .m_eFrom = TARGET_MONEY_LEFT,
     .m_eTo = TARGET_MONEY_LEFT,
     .m_eCustomers = CUSTOMERS_ALL,
     .m_eCooking = COOKING_RUNS,
     .m_Done = &CTutorial::MoneyCollected,
     .m_bHoldsClock = false},
    {.m_nStep = STEP_FREE_FOOD,
     .m_pKey = "TUTORIAL_FREEFOOD",
     .m_pSpawnerFood = "Nuts",
     .m_eArrow = TARGET_SPAWNER,
     .m_aHover = {TARGET_SPAWNER},
     .m_eCustomers = CUSTOMERS_ALL_CLOCK_STANDS,
     .m_eCooking = COOKING_STANDS,
     .m_Done = &CTutorial::CarriesFreeFood,
     .m_pEnter = &CTutorial::HoldPatience,
     .m_pLeave = &CTutorial::ReleasePatience},
};

const CTutorial::SStartRule CTutorial::kStartRules[] = {
    {STEP_BREAD, STEP_CUSTOMER_SERVED, ITEM_HAMBURGER, &CTutorial::DishOrderedAlone},
    {STEP_MONEY, STEP_MONEY, ITEM_COUNT, &CTutorial::MoneyLeftAtDayEnd},
    {STEP_SALAD, STEP_SALAD, ITEM_SALAD, &CTutorial::Offered},
    {STEP_COLA, STEP_COLA, ITEM_COLA, &CTutorial::FoodOrdered},
    {STEP_HOTDOG_BREAD, STEP_HOTDOG_BREAD, ITEM_HOTDOG_BREAD, &CTutorial::Offered},
    {STEP_POTATOES, STEP_FRIES_TO_CUSTOMER, ITEM_FRIES, &CTutorial::Offered},
    {STEP_KETCHUP, STEP_KETCHUP, ITEM_KETCHUP, &CTutorial::Offered},
    {STEP_MEAT_BURNED, STEP_MEAT_BURNED, ITEM_COUNT, &CTutorial::CarryingBurnedItem},
    {STEP_FREE_FOOD, STEP_FREE_FOOD, ITEM_NUTS, &CTutorial::OfferedWhileCustomerAngry},
};

std::span<const CTutorial::SStartRule> CTutorial::StartRules() { return kStartRules; }

namespace {

const char* const kItemNames[] = {
    "Hamburger", "HamburgerSalad", "FastFoodSalad", "Cola",          "BreadHotDog",
    "Fries",     "Ketchup",        "HamBurned",     "SausageBurned", "Nuts",
};
static_assert(std::size(kItemNames) == CTutorial::ITEM_COUNT);
const int32_t kFirstFoodItem = CTutorial::ITEM_SALAD;

const char* const kGroup = "Tutorial";
// Dark brown, to read on the bubble's light fill.
const uint8_t kBubbleColour[4] = {0x30, 0x20, 0x00, 0x80};
const float kBubbleTextSize = 14.0f;
const float kWrapWidth = 120.0f, kFixedWrapWidth = 200.0f;
// Near a screen edge the bubble moves in by this share of its width.
const float kEdgeReach = 0.7f, kEdgeShift = 0.2f;
// The frame's corner pieces stand half outside the bubble's rectangle.
const float kBubbleBorderReach = 0.05f;
// The rim keeps this much of the screen's ground beside it at a screen edge.
const float kScreenEdgeGap = 0.04f;
const Vector4 kFixedBubbleOffset{0.45f, 0.45f, 0.0f, 0.0f};
// The crates of a hot dog's bun and sausage, each with an arrow in the hot-dog bread step.
const char* const kHotDogCrates[2] = {"BreadHotDog", "SausageRaw"};
// While no customer is there, step 21 brings the next in as if the day had begun a second ago.
const float kEarlyClock = 1.0f;

Vector4 PlaceOf(const CSlot* slot) { return slot->GetNode() ? slot->GetNode()->GetPosition() : Vector4{}; }

static_assert(CTutorial::STEP_COUNT == kTutorialStepCount, "each step has its seen byte in the save");

bool IsKnownStep(int32_t step) { return step >= 0 && step < kTutorialStepCount; }

// The money slots of the level's customer places that hold money, in level order.
std::vector<CMoneySlot*> MoneySlotsHoldingMoney() {
  std::vector<CMoneySlot*> slots;
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return slots;
  for (const CCustomerSlot* slot : level->GetCustomerSlots()) {
    if (slot->m_pMoneySlot && slot->m_pMoneySlot->m_fMoney > 0.0f) slots.push_back(slot->m_pMoneySlot);
  }
  return slots;
}

// Whether the slot's rectangle meets the bubble's, the frame's pieces included.
bool Covers(const CTextBubble& bubble, const Vector4& place, const CSlot& slot) {
  const Kestrom::CSprite3DNode* node = slot.GetNode();
  if (!node) return false;
  const Vector4 centre = node->GetPosition();
  const Kestrom::CSpriteData& sprite = node->GetSpriteData();
  return std::fabs(centre.x - place.x) < (bubble.m_fWidth + sprite.GetWidth()) / 2 + kBubbleBorderReach &&
         std::fabs(centre.y - place.y) < (bubble.m_fHeight + sprite.GetHeight()) / 2 + kBubbleBorderReach;
}

// The level's devices, plates and containers.
std::vector<const CSlot*> TableSlots(const CLevelData& level) {
  std::vector<const CSlot*> slots(level.GetDevices().begin(), level.GetDevices().end());
  slots.insert(slots.end(), level.GetDishSlots().begin(), level.GetDishSlots().end());
  slots.insert(slots.end(), level.GetContainers().begin(), level.GetContainers().end());
  return slots;
}

// The places where the customers leave their coins.
std::vector<const CSlot*> CoinPlaces(const CLevelData& level) {
  std::vector<const CSlot*> slots;
  for (const CCustomerSlot* slot : level.GetCustomerSlots()) {
    if (slot->m_pMoneySlot) slots.push_back(slot->m_pMoneySlot);
  }
  return slots;
}

// The bubble's height once it stands above every one of the slots that it would cover.
float AboveCoveredSlots(const CTextBubble& bubble, Vector4 place, const std::vector<const CSlot*>& slots) {
  // Each rise passes one slot for good, so as many rounds as slots settle it.
  for (size_t round = 0; round < slots.size(); ++round) {
    const auto covered =
        std::find_if(slots.begin(), slots.end(), [&](const CSlot* slot) { return Covers(bubble, place, *slot); });
    if (covered == slots.end()) break;
    const CSlot& slot = **covered;
    place.y = slot.GetNode()->GetPosition().y + (slot.GetNode()->GetSpriteData().GetHeight() + bubble.m_fHeight) / 2 +
              kBubbleBorderReach;
  }
  return place.y;
}

// Whether the arrow points at a customer's place at the counter.
bool PointsAtCustomer(const Vector4& arrow, const CLevelData& level) {
  for (const CCustomerSlot* slot : level.GetCustomerSlots()) {
    const Vector4 place = PlaceOf(slot);
    if (place.x == arrow.x && place.y + CTutorial::kArrowLift == arrow.y) return true;
  }
  return false;
}

// Above an arrow at a customer the bubble would hide the order it speaks of, whose bubble the
// arrow points into: it stands beside the order instead, on the right where the screen has
// room, else on the left. The order's bubble is half a unit wide in its own layout and no
// wider on the screen.
const float kOrderHalfWidth = 0.25f;

Vector4 BesideArrow(const CTextBubble& bubble, const Vector4& arrow, float halfWidth) {
  const float apart = kOrderHalfWidth + 0.5f * bubble.m_fWidth + kBubbleBorderReach;
  const bool roomRight = arrow.x + apart + 0.5f * bubble.m_fWidth + kBubbleBorderReach + kScreenEdgeGap <= halfWidth;
  return {roomRight ? arrow.x + apart : arrow.x - apart, arrow.y, arrow.z, 0.0f};
}

}  // namespace

CTutorial::CTutorial(Kestrom::CSceneManager* scene) : m_pScene(scene) {
  for (int32_t& item : m_aItems) item = -1;
}

CTutorial::~CTutorial() {
  if (m_pArrow) ReleaseNode(m_pScene, m_pArrow);
  if (m_pRenderNode) ReleaseNode(m_pScene, m_pRenderNode);
}

void CTutorial::CreateArrow() {
  m_pArrow = new Kestrom::CSprite3DNode("tutorial arrow", ResidentJptTexture("TutorialArrow"));
  m_pArrow->GetSpriteData().SetSize(kArrowSize, kArrowSize);
  // The picture points up; turned half a circle it points down at its target.
  m_pArrow->GetSpriteData().SetAngle(std::numbers::pi_v<float>);
  m_pArrow->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
  m_pArrow->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  AddHiddenNode(m_pScene, m_pArrow, kGroup);

  const PtrToMember0::Ptr<CTutorial> place(this, &CTutorial::PlaceBubble);
  m_pRenderNode = new Kestrom::CQuickNode("tutorial_rendernode", &place);
  m_pRenderNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  AddHiddenNode(m_pScene, m_pRenderNode, kGroup);

  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  for (int32_t item = 0; item < ITEM_COUNT; ++item) {
    if (!data) continue;
    m_aItems[item] = item < kFirstFoodItem ? data->GetDishId(kItemNames[item]) : data->GetFoodId(kItemNames[item]);
  }
}

void CTutorial::SetManagers(CCookingManager* cooking, CCustomerManager* customers) {
  m_pCooking = cooking;
  m_pCustomers = customers;
}

// ---- Start rules ----

void CTutorial::CheckHints() {
  if (m_bActive || !m_pCooking || !m_pCustomers || !CContext::Lent(&CContext::m_pLevelData)) return;
  for (const SStartRule& rule : kStartRules) {
    const int32_t item = rule.m_eItem < ITEM_COUNT ? m_aItems[rule.m_eItem] : -1;
    if (!WasSeen(rule.m_nSeenStep) && (this->*rule.m_pHolds)(item) && HasTargets(rule.m_nStep)) Start(rule.m_nStep);
  }
}

// A later rule holding in the same frame wins; the step begun before it is left first, so
// that nothing it pointed at or froze stays behind.
void CTutorial::Start(int32_t step) {
  if (m_bActive) UninitState(m_nState);
  m_bActive = true;
  m_pCustomers->SetTutorialFlag(1);
  InitState(step);
}

// The hamburger's sequence ends as the first customer leaves: one who waits for more than
// the hamburger would hold the kitchen in its step 5 for good.
bool CTutorial::DishOrderedAlone(int32_t dish) const {
  if (!SomeCustomerWants(dish, CRequest::kDish)) return false;
  const CCustomer* first = FirstCustomer();
  if (!first || first->GetRequests().empty()) return false;
  for (const auto& request : first->GetRequests()) {
    if (request->m_nKind != CRequest::kDish || request->m_nItemId != dish) return false;
  }
  return true;
}

bool CTutorial::FoodOrdered(int32_t food) const { return SomeCustomerWants(food, CRequest::kFood); }

bool CTutorial::Offered(int32_t food) const { return SpawnerOf(food) != nullptr; }

bool CTutorial::OfferedWhileCustomerAngry(int32_t food) const { return Offered(food) && AngryCustomerNearlyGone(); }

bool CTutorial::MoneyLeftAtDayEnd(int32_t) const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return level && m_pCustomers->GetPresentCustomers().empty() && m_pCustomers->GetWaitingCount() == 0 &&
         m_pCustomers->GetNextIndex() >= level->GetCustomers().size() && MoneyLeft();
}

bool CTutorial::CarryingBurnedItem(int32_t) const { return CarriesBurnedItem(); }

bool CTutorial::SomeCustomerWants(int32_t item, uint8_t kind) const {
  return item >= 0 && m_pCustomers->FindCustomerWithRequest(item, kind) != nullptr;
}

bool CTutorial::MoneyLeft() const { return !MoneySlotsHoldingMoney().empty(); }

bool CTutorial::AngryCustomerNearlyGone() const {
  for (const CCustomer* customer : m_pCustomers->GetPresentCustomers()) {
    if (customer->m_nMood == CCustomer::kMoodAngry &&
        customer->m_fEffectiveExitTime - customer->m_fPatience < kAngryPatienceLeft) {
      return true;
    }
  }
  return false;
}

bool CTutorial::CarriesBurnedItem() const {
  const CIngredient* hand = m_pCooking->GetHandIngredient();
  return hand && hand->m_nFoodId >= 0 &&
         (hand->m_nFoodId == m_aItems[ITEM_HAM_BURNED] || hand->m_nFoodId == m_aItems[ITEM_SAUSAGE_BURNED]);
}

// ---- Targets ----

CIngredientSlot* CTutorial::SpawnerOf(const char* food) const {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  return data ? SpawnerOf(data->GetFoodId(food)) : nullptr;
}

CIngredientSlot* CTutorial::SpawnerOf(int32_t food) const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return level && food >= 0 ? level->FindSlotByFood(food) : nullptr;
}

CFoodTransformator* CTutorial::FirstDeviceWithItem() const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return nullptr;
  for (CFoodTransformator* device : level->GetDevices()) {
    if (device->m_pItem) return device;
  }
  return nullptr;
}

CDishSlot* CTutorial::FirstDishSlot() const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return level && !level->GetDishSlots().empty() ? level->GetDishSlots().front() : nullptr;
}

CCustomer* CTutorial::FirstCustomer() const {
  const std::vector<CCustomer*>& present = m_pCustomers->GetPresentCustomers();
  return present.empty() ? nullptr : present.front();
}

CCustomerSlot* CTutorial::FirstCustomerSlot() const {
  const CCustomer* first = FirstCustomer();
  return first ? first->m_pSlot : nullptr;
}

CContainer* CTutorial::ThirdContainer() const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  return level && level->GetContainers().size() >= 3 ? level->GetContainers()[2] : nullptr;
}

bool CTutorial::FindTargets(int32_t step, STargets& targets) const {
  const SStep& entry = *FindStep(step);
  targets = {};
  if (entry.m_pSpawnerFood && !(targets.m_pSpawner = SpawnerOf(entry.m_pSpawnerFood))) return false;
  return !entry.m_pTargets || (this->*entry.m_pTargets)(m_Targets, targets);
}

bool CTutorial::DeviceAndDish(const STargets&, STargets& targets) const {
  targets.m_pDevice = FirstDeviceWithItem();
  targets.m_pDish = FirstDishSlot();
  if (!targets.m_pDevice || !targets.m_pDish) return false;
  targets.m_pItem = targets.m_pDevice->m_pItem;
  return true;
}

bool CTutorial::CustomerAndDish(const STargets&, STargets& targets) const {
  targets.m_pServedSlot = FirstCustomerSlot();
  targets.m_pDish = FirstDishSlot();
  return targets.m_pServedSlot && targets.m_pDish;
}

// The customer served in the step before left its money there.
bool CTutorial::ServedMoney(const STargets& before, STargets& targets) const {
  targets.m_pServedSlot = before.m_pServedSlot;
  return targets.m_pServedSlot && targets.m_pServedSlot->m_pMoneySlot;
}

bool CTutorial::ColaCustomer(const STargets&, STargets& targets) const {
  targets.m_pCustomer = m_pCustomers->FindCustomerWithRequest(m_aItems[ITEM_COLA], CRequest::kFood);
  return targets.m_pCustomer && targets.m_pCustomer->m_pSlot;
}

bool CTutorial::FriesCustomer(const STargets&, STargets& targets) const {
  targets.m_pCustomer = m_pCustomers->FindCustomerWithRequest(m_aItems[ITEM_FRIES], CRequest::kFood);
  return true;
}

bool CTutorial::ContainerAndCustomer(const STargets&, STargets& targets) const {
  targets.m_pContainer = ThirdContainer();
  targets.m_pServedSlot = FirstCustomerSlot();
  return targets.m_pContainer && targets.m_pServedSlot;
}

bool CTutorial::BurnedItemAndTrash(const STargets&, STargets& targets) const {
  targets.m_pItem = m_pCooking->GetHandIngredient();
  targets.m_pBurnedSource = m_pCooking->GetSourceSlot();
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  targets.m_pTrash = level ? level->GetTrash() : nullptr;
  return CarriesBurnedItem() && targets.m_pTrash;
}

bool CTutorial::HasTargets(int32_t step) const {
  STargets targets;
  return FindTargets(step, targets);
}

CSlot* CTutorial::SlotOf(ETarget target) const {
  switch (target) {
    case TARGET_SPAWNER:
      return m_Targets.m_pSpawner;
    case TARGET_DEVICE:
      return m_Targets.m_pDevice;
    case TARGET_DISH:
      return m_Targets.m_pDish;
    case TARGET_SERVED_SLOT:
      return m_Targets.m_pServedSlot;
    case TARGET_SERVED_MONEY:
      return m_Targets.m_pServedSlot ? m_Targets.m_pServedSlot->m_pMoneySlot : nullptr;
    case TARGET_CUSTOMER_SLOT:
      return m_Targets.m_pCustomer ? m_Targets.m_pCustomer->m_pSlot : nullptr;
    case TARGET_CONTAINER:
      return m_Targets.m_pContainer;
    case TARGET_BURNED_SOURCE:
      return m_Targets.m_pBurnedSource;
    case TARGET_TRASH:
      return m_Targets.m_pTrash;
    case TARGET_MONEY_LEFT: {
      const std::vector<CMoneySlot*> slots = MoneySlotsHoldingMoney();
      return slots.empty() ? nullptr : slots.back();
    }
    default:
      return nullptr;
  }
}

bool CTutorial::PlaceOfTarget(ETarget target, Vector4& place) const {
  if (target == TARGET_ITEM) {
    if (!m_Targets.m_pItem || !m_Targets.m_pItem->m_pNode) return false;
    place = m_Targets.m_pItem->m_pNode->GetPosition();
    return true;
  }
  const CSlot* slot = SlotOf(target);
  if (!slot) return false;
  place = PlaceOf(slot);
  return true;
}

// ---- Steps ----

const CTutorial::SStep* CTutorial::FindStep(int32_t step) {
  for (const SStep& entry : kSteps) {
    if (entry.m_nStep == step) return &entry;
  }
  return nullptr;
}

void CTutorial::InitState(int32_t step) {
  const SStep* entry = FindStep(step);
  if (!entry) FATAL("no handling for %d tutorial init state", step);
  const PtrToMember0::Ptr<CTutorial> place(this, &CTutorial::PlaceBubble);
  m_pRenderNode->SetObject(&place);
  SetNodeShown(*m_pRenderNode, true);
  if (CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble)) {
    bubble->Reset();
    bubble->m_bActive = true;
    bubble->m_fWrapWidth = kWrapWidth;
  }
  m_pCooking->UpdateHoveredSlot(true);
  m_nState = step;
  STargets targets;
  if (!FindTargets(step, targets)) {
    // Waiting for a target that is not there would leave the kitchen deaf to the pointer.
    MarkSeen(step);
    SetActive(false);
    return;
  }
  m_Targets = targets;
  SetPhrase(entry->m_pKey);
  m_bBlocking = entry->m_bHoldsClock;
  Vector4 arrow{};
  if (PlaceOfTarget(entry->m_eArrow, arrow)) PointArrowAt(arrow);
  if (entry->m_bHideArrow) ShowArrow(false);
  if (entry->m_pWaitFood) {
    m_fTimer = 0.0f;
    m_fDuration = CookingTime(entry->m_pWaitFood);
  }
  SetBubblePlace(entry->m_fBubbleX, entry->m_fBubbleY);
  if (entry->m_pEnter) (this->*entry->m_pEnter)();
  // The press that ended the step before was handled in its frame: reading it again would
  // act on the kitchen twice.
  RunFrame(0.0f, 0.0f, false);
}

void CTutorial::UninitState(int32_t step) {
  if (step != kNoStep && !IsKnownStep(step)) FATAL("no handling for %d tutorial uninit state", step);
  if (CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble)) bubble->m_bActive = false;
  if (step == kNoStep) return;
  const SStep* entry = FindStep(step);
  if (entry && entry->m_pLeave) (this->*entry->m_pLeave)();
  ShowArrow(false);
}

void CTutorial::UseFixedLayout() {
  const PtrToMember0::Ptr<CTutorial> fixed(this, &CTutorial::PlaceBubbleFixed);
  m_pRenderNode->SetObject(&fixed);
}

void CTutorial::HoldPatience() {
  for (CCustomer* customer : m_pCustomers->GetPresentCustomers()) customer->m_bPatienceRunning = 0;
}

void CTutorial::ReleasePatience() {
  for (CCustomer* customer : m_pCustomers->GetPresentCustomers()) customer->m_bPatienceRunning = 1;
}

void CTutorial::SetActive(bool on) {
  m_bActive = on;
  if (m_pCustomers) m_pCustomers->SetTutorialFlag(on ? 1 : 0);
  if (on) return;
  ShowArrow(false);
  if (m_pRenderNode) SetNodeShown(*m_pRenderNode, false);
  const int32_t step = m_nState;
  m_nState = kNoStep;
  m_bBlocking = false;
  UninitState(step);
  // A sequence's targets are its own: none outlives it.
  m_Targets = {};
}

void CTutorial::Update(float dt, float clock) { RunFrame(dt, clock, true); }

void CTutorial::RunFrame(float dt, float clock, bool readInput) {
  if (!m_bActive) return;
  if (CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble)) bubble->Update(dt);
  if (readInput) {
    m_pCooking->ReadInput();
  } else {
    m_bPressed = m_bReleased = false;
  }
  const SStep* step = FindStep(m_nState);
  if (!step) return;
  RunStep(*step, dt, clock);
  if ((this->*step->m_Done.m_pHolds)()) FinishStep();
}

void CTutorial::RunStep(const SStep& step, float dt, float clock) {
  for (ETarget target : step.m_aHover) HoverTarget(target);
  if (step.m_eCooking != COOKING_IDLE) m_pCooking->Update(step.m_eCooking == COOKING_RUNS ? dt : 0.0f);
  RunCustomers(step.m_eCustomers, dt, clock);
  if (step.m_pWaitFood) m_fTimer += dt;
  FollowHand();
}

void CTutorial::RunCustomers(ECustomers customers, float dt, float clock) {
  CCustomer* first = FirstCustomer();
  switch (customers) {
    case CUSTOMERS_ALL:
      m_pCustomers->Update(dt, clock);
      break;
    case CUSTOMERS_ALL_CLOCK_STANDS:
      m_pCustomers->Update(dt, 0.0f);
      break;
    case CUSTOMERS_FIRST_BUBBLE:
      // The first customer's patience stands once it waits.
      if (!first || first->m_nState != CCustomer::kStateWaiting) m_pCustomers->Update(dt, clock);
      if ((first = FirstCustomer())) first->UpdateBubbleAppear(dt);
      break;
    case CUSTOMERS_TAUGHT_BUBBLE:
      if (m_Targets.m_pCustomer->m_nState == CCustomer::kStateWalkingIn) {
        m_pCustomers->UpdateCustomers(dt);
      } else {
        m_Targets.m_pCustomer->UpdateBubbleAppear(dt);
      }
      break;
    case CUSTOMERS_FIRST_ARRIVES:
      if (!first) {
        m_pCustomers->Update(dt, kEarlyClock);
        break;
      }
      first->UpdateBubbleAppear(dt);
      if (first->m_nState == CCustomer::kStateWalkingIn) m_pCustomers->UpdateCustomers(dt);
      break;
    case CUSTOMERS_NO_ARRIVALS:
      m_pCustomers->UpdateCustomers(dt);
      break;
    case CUSTOMERS_FROZEN:
      break;
  }
}

bool CTutorial::FirstCustomerWaitsAlone() const {
  const std::vector<CCustomer*>& present = m_pCustomers->GetPresentCustomers();
  return !WasSeen(STEP_BREAD) && present.size() == 1 && present.front()->m_nState == CCustomer::kStateWaiting;
}

bool CTutorial::SpawnerPressed() const { return m_bPressed && m_Targets.m_pSpawner->m_Hover.m_bValue; }

bool CTutorial::WaitOver() const { return m_fTimer > m_fDuration; }

bool CTutorial::DishBuilt() const { return m_Targets.m_pDish->GetDish().GetIngredients().size() > 1; }

bool CTutorial::FirstCustomerLeaving() const {
  const CCustomer* first = FirstCustomer();
  return first && first->m_nState == CCustomer::kStateLeaving;
}

bool CTutorial::MoneyCollected() const { return !MoneyLeft(); }

bool CTutorial::ClickRecorded() const { return m_pCooking->IsClickLatched(); }

bool CTutorial::ColaServed() const {
  for (const auto& request : m_Targets.m_pCustomer->GetRequests()) {
    if (request->m_nKind == CRequest::kFood && request->m_nItemId == m_aItems[ITEM_COLA] && request->m_bDone) {
      return true;
    }
  }
  return false;
}

bool CTutorial::BurnedItemGone() const {
  return m_bPressed && m_Targets.m_pItem->m_nFoodId != m_aItems[ITEM_HAM_BURNED] &&
         m_Targets.m_pItem->m_nFoodId != m_aItems[ITEM_SAUSAGE_BURNED];
}

bool CTutorial::CarriesFreeFood() const {
  const CIngredient* hand = m_pCooking->GetHandIngredient();
  const SFoodDef* food = hand ? CContext::FoodDef(hand->m_nFoodId) : nullptr;
  return food && food->m_bFree;
}

void CTutorial::FinishStep() {
  const SStep& step = *FindStep(m_nState);
  MarkSeen(step.m_nStep);
  if (CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble)) bubble->m_bActive = false;
  ShowArrow(false);
  m_bBlocking = false;
  switch (step.m_eUsedUp) {
    case USED_UP_SPAWNER_PRESS:
      // The press that ended the step must not act on the spawner once more.
      UpdateEdgeFlags(m_Targets.m_pSpawner->m_Hover, false);
      break;
    case USED_UP_CLICK:
      // The click that ends a step is the step's: left latched, it would end the next such
      // step as soon as it began.
      m_pCooking->SetClickLatch(false);
      break;
    case USED_UP_NOTHING:
      break;
  }
  if (step.m_nNext == kNoStep) {
    SetActive(false);
  } else {
    InitState(step.m_nNext);
  }
}

// A step that follows the hand points at where its item is taken while the hand is empty,
// and at where it goes while it is carried.
void CTutorial::FollowHand() {
  const SStep& step = *FindStep(m_nState);
  const bool carrying = Carrying();
  if (step.m_pCarryingKey) SetPhrase(carrying ? step.m_pCarryingKey : step.m_pKey);
  Vector4 place{};
  if (PlaceOfTarget(carrying ? step.m_eTo : step.m_eFrom, place)) PointArrowAt(place);
}

// ---- Pointer, arrow and bubble ----

void CTutorial::PreRender() {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  const Kestrom::SInputAction* main = input ? input->GetAction(0, CCookingManager::kMainAction) : nullptr;
  m_bPressed = main && main->IsPressed();
  m_bReleased = main && main->IsReleased();
  m_vPointer = g_PointerPosition;
}

void CTutorial::Hover(CSlot* slot) const {
  if (slot) slot->UpdateHover(m_vPointer.x, m_vPointer.y);
}

void CTutorial::HoverTarget(ETarget target) const {
  if (target != TARGET_MONEY_LEFT) {
    Hover(SlotOf(target));
    return;
  }
  for (CMoneySlot* slot : MoneySlotsHoldingMoney()) Hover(slot);
}

void CTutorial::PointArrowAt(const Vector4& place) {
  m_pArrow->SetPosition({place.x, place.y + kArrowLift, place.z, 0.0f});
  ShowArrow(true);
}

void CTutorial::ShowArrow(bool shown) {
  if (m_pArrow) SetNodeShown(*m_pArrow, shown);
}

bool CTutorial::IsArrowShown() const { return m_pArrow && (m_pArrow->m_nFlags & Kestrom::SCENE_NODE_SHOWN); }

bool CTutorial::Carrying() const { return m_pCooking->GetHandIngredient() || m_pCooking->GetHandDish(); }

void CTutorial::SetPhrase(const char* key) { m_pPhrase = CContext::Phrase(key); }

void CTutorial::SetBubblePlace(float x, float y) { m_vBubblePlace = {x, y, 0.0f, 0.0f}; }

void CTutorial::StyleBubble(CTextBubble& bubble) const {
  for (int i = 0; i < 4; ++i) bubble.m_aColor[i] = kBubbleColour[i];
  bubble.m_fTextSize = kBubbleTextSize;
  bubble.SetText(m_pPhrase);
}

void CTutorial::PlaceBubble() {
  CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble);
  if (!bubble) return;
  StyleBubble(*bubble);
  // Kept on screen: the screen is as many units wide on either side as its aspect.
  const float halfWidth = Kestrom::GetCameraAspect(), width = bubble->m_fWidth;
  Vector4 place = m_vBubblePlace;
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (IsArrowShown() && level && PointsAtCustomer(m_pArrow->GetPosition(), *level)) {
    place = BesideArrow(*bubble, m_pArrow->GetPosition(), halfWidth);
  } else {
    if (IsArrowShown()) {
      place = m_pArrow->GetPosition();
      place.y += 0.5f * kArrowSize + 0.5f * bubble->m_fHeight;
      // Above an arrow at the crates it leaves the table over them in sight.
      if (level) place.y = AboveCoveredSlots(*bubble, place, TableSlots(*level));
    } else if (level) {
      // With nothing pointed at, it leaves the coins in sight.
      place.y = AboveCoveredSlots(*bubble, place, CoinPlaces(*level));
    }
    if (place.x + kEdgeReach * width > halfWidth) {
      place.x -= kEdgeShift * width;
    } else if (place.x - kEdgeReach * width < -halfWidth) {
      place.x += kEdgeShift * width;
    }
  }
  // A shift of a fifth may not be enough: the whole bubble stays inside.
  const float reach = std::max(halfWidth - 0.5f * width - kBubbleBorderReach - kScreenEdgeGap, 0.0f);
  place.x = Clamp(place.x, -reach, reach);
  bubble->m_Position = place;
  bubble->Render();
}

void CTutorial::PlaceBubbleFixed() {
  CTextBubble* bubble = CContext::Lent(&CContext::m_pTextBubble);
  if (!bubble || !m_Targets.m_pSpawner) return;
  bubble->m_fWrapWidth = kFixedWrapWidth;
  StyleBubble(*bubble);
  const Vector4 spawner = PlaceOf(m_Targets.m_pSpawner);
  Vector4 place{spawner.x + kFixedBubbleOffset.x, spawner.y + kFixedBubbleOffset.y, 0.0f, 0.0f};
  for (const char* food : kHotDogCrates) {
    const CIngredientSlot* crate = SpawnerOf(food);
    if (!crate) continue;
    const Vector4 target = PlaceOf(crate);
    m_pArrow->SetPosition({target.x, target.y + kArrowLift, target.z, 0.0f});
    m_pArrow->Render();
    // Above the arrow's top, so that the arrow stays in sight.
    place.y =
        std::max(place.y, target.y + kArrowLift + 0.5f * kArrowSize + 0.5f * bubble->m_fHeight + kBubbleBorderReach);
  }
  if (const CLevelData* level = CContext::Lent(&CContext::m_pLevelData))
    place.y = AboveCoveredSlots(*bubble, place, TableSlots(*level));
  bubble->m_Position = place;
  bubble->Render();
}

bool CTutorial::WasSeen(int32_t step) const {
  const bool known = IsKnownStep(step);
  ASSERT(known, "tutorial: step %d has no seen byte", step);
  const SProfile* profile = PlayedProfile();
  return known && profile && profile->m_abTutorialSeen[step] != 0;
}

void CTutorial::MarkSeen(int32_t step) {
  const bool known = IsKnownStep(step);
  ASSERT(known, "tutorial: step %d has no seen byte", step);
  if (SProfile* profile = PlayedProfile(); known && profile) profile->m_abTutorialSeen[step] = 1;
}

float CTutorial::CookingTime(const char* food) {
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  const SFoodDef* def = data ? data->GetFoodDef(data->GetFoodId(food)) : nullptr;
  return def && def->m_aStages.GetCount() > 0 ? def->m_aStages[0].m_fTime : 0.0f;
}

}  // namespace Pannato
