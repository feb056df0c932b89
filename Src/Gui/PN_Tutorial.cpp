#include "Src/Gui/PN_Tutorial.h"

#include <algorithm>
#include <cmath>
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
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Src/Gui/PN_TextBubble.h"

namespace Pannato {

// One step: its sentence (another while the hand holds something), the spawner its arrow
// points at first, the step that follows (none: the sequence ends) and whether the day
// clock stands meanwhile.
struct CTutorial::SStep {
  int32_t m_nStep;
  const char* m_pKey;
  const char* m_pCarryingKey;
  const char* m_pSpawnerFood;
  int32_t m_nNext;
  bool m_bHoldsClock;
};

namespace {

const CTutorial::SStep kSteps[] = {
    {0, "TUTORIAL_INTRO", nullptr, nullptr, 1, false},
    {1, "TUTORIAL_BREAD", nullptr, "BreadHamburger", 2, true},
    {2, "TUTORIAL_MEAT", nullptr, "HamRaw", 3, true},
    {3, "TUTORIAL_MEATCOOKING", nullptr, nullptr, 4, true},
    {4, "TUTORIAL_MEATONBREAD1", "TUTORIAL_MEATONBREAD2", nullptr, 5, true},
    {5, "TUTORIAL_HAMBURGERTOCUSTOMER1", "TUTORIAL_HAMBURGERTOCUSTOMER2", nullptr, 6, true},
    {6, "TUTORIAL_CUSTOMERSERVED", nullptr, nullptr, CTutorial::kNoStep, false},
    {8, "TUTORIAL_2_SALAD", nullptr, nullptr, CTutorial::kNoStep, true},
    {14, "TUTORIAL_COLA", nullptr, "Cola", CTutorial::kNoStep, true},
    {15, "TUTORIAL_3_BREAD", nullptr, "BreadHotDog", CTutorial::kNoStep, true},
    {20, "TUTORIAL_KETCHUP", nullptr, "Ketchup", CTutorial::kNoStep, true},
    {21, "TUTORIAL_4_POTATOES", nullptr, "Potatoes", 22, true},
    {22, "TUTORIAL_4_COOKING", nullptr, nullptr, 23, true},
    {23, "TUTORIAL_4_TOCUSTOMER1", "TUTORIAL_4_TOCUSTOMER2", nullptr, CTutorial::kNoStep, true},
    {24, "TUTORIAL_MEATBURNED", nullptr, nullptr, CTutorial::kNoStep, true},
    {25, "TUTORIAL_DONTFORGETMONEY", nullptr, nullptr, CTutorial::kNoStep, false},
    {26, "TUTORIAL_FREEFOOD", nullptr, "Nuts", CTutorial::kNoStep, true},
};

// The first step of each start rule, in the order the rules are tried.
const int32_t kStartSteps[] = {1, 25, 8, 14, 15, 21, 20, 24, 26};

const char* const kItemNames[CTutorial::ITEM_COUNT] = {
    "Hamburger", "HamburgerSalad", "FastFoodSalad", "Cola",          "BreadHotDog",
    "Fries",     "Ketchup",        "HamBurned",     "SausageBurned", "Nuts",
};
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
const Vector4 kFixedArrows[2] = {{0.0f, -0.58f, 0.0f, 0.0f}, {0.7f, -0.58f, 0.0f, 0.0f}};
// While no customer is there, step 21 brings the next in as if the day had begun a second ago.
const float kEarlyClock = 1.0f;

Vector4 PlaceOf(const CSlot* slot) { return slot->GetNode() ? slot->GetNode()->GetPosition() : Vector4{}; }

SProfile* Profile() {
  CContext* context = CContext::Get();
  return context && context->m_pPlayer ? context->m_pPlayer->GetProfile() : nullptr;
}

const CGameData* GameData() {
  CContext* context = CContext::Get();
  return context ? context->m_pGameData : nullptr;
}

bool IsKnownStep(int32_t step) { return step >= 0 && step < CTutorial::kStepCount; }

// Whether the slot's rectangle meets the bubble's, the frame's pieces included.
bool Covers(const CTextBubble& bubble, const Vector4& place, const CSlot& slot) {
  const Kestrom::CSprite3DNode* node = slot.GetNode();
  if (!node) return false;
  const Vector4 centre = node->GetPosition();
  const Kestrom::CSpriteData& sprite = node->GetSpriteData();
  return std::fabs(centre.x - place.x) < (bubble.m_fWidth + sprite.GetWidth()) / 2 + kBubbleBorderReach &&
         std::fabs(centre.y - place.y) < (bubble.m_fHeight + sprite.GetHeight()) / 2 + kBubbleBorderReach;
}

// The bubble's height once it stands above every device, plate and container of the level
// that it would cover, so that an arrow at the crates below them leaves them in sight.
float AboveCoveredSlots(const CTextBubble& bubble, Vector4 place, const CLevelData& level) {
  std::vector<const CSlot*> slots(level.GetDevices().begin(), level.GetDevices().end());
  slots.insert(slots.end(), level.GetDishSlots().begin(), level.GetDishSlots().end());
  slots.insert(slots.end(), level.GetContainers().begin(), level.GetContainers().end());
  // Each rise passes one slot for good, so as many rounds as slots settle it.
  for (size_t round = 0; round < slots.size(); ++round) {
    const auto covered = std::find_if(slots.begin(), slots.end(), [&](const CSlot* slot) { return Covers(bubble, place, *slot); });
    if (covered == slots.end()) break;
    const CSlot& slot = **covered;
    place.y = slot.GetNode()->GetPosition().y + (slot.GetNode()->GetSpriteData().GetHeight() + bubble.m_fHeight) / 2 + kBubbleBorderReach;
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

// Above an arrow at a customer the bubble would hide the order it speaks of: it stands beside
// the arrow instead, on the right where the screen has room, else on the left.
Vector4 BesideArrow(const CTextBubble& bubble, const Vector4& arrow, float halfWidth) {
  const float apart = 0.5f * CTutorial::kArrowSize + 0.5f * bubble.m_fWidth + kBubbleBorderReach;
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

  const CGameData* data = GameData();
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
  if (m_bActive || !m_pCooking || !m_pCustomers || !Level()) return;
  for (int32_t step : kStartSteps) {
    if (StartsAt(step)) Start(step);
  }
}

bool CTutorial::StartsAt(int32_t step) const {
  switch (step) {
    case 1:
      return !WasSeen(6) && SomeCustomerWants(m_aItems[ITEM_HAMBURGER], CRequest::kDish) &&
             FirstCustomerWantsOnly(m_aItems[ITEM_HAMBURGER]) && HasTargets(1);
    case 25:
      return !WasSeen(25) && DayHasNoCustomerLeft() && MoneyLeft();
    case 8:
      return !WasSeen(8) && SpawnerOf(m_aItems[ITEM_SALAD]);
    case 14:
      return !WasSeen(14) && SomeCustomerWants(m_aItems[ITEM_COLA], CRequest::kFood) && HasTargets(14);
    case 15:
      return !WasSeen(15) && SpawnerOf(m_aItems[ITEM_HOTDOG_BREAD]);
    case 21:
      return !WasSeen(23) && SpawnerOf(m_aItems[ITEM_FRIES]) && HasTargets(21);
    case 20:
      return !WasSeen(20) && SpawnerOf(m_aItems[ITEM_KETCHUP]);
    case 24:
      return !WasSeen(24) && CarriesBurnedItem() && HasTargets(24);
    case 26:
      return !WasSeen(26) && SpawnerOf(m_aItems[ITEM_NUTS]) && AngryCustomerNearlyGone();
    default:
      return false;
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

bool CTutorial::SomeCustomerWants(int32_t item, uint8_t kind) const {
  return item >= 0 && m_pCustomers->FindCustomerWithRequest(item, kind) != nullptr;
}

// The hamburger's sequence ends as the first customer leaves: one who waits for more than
// the hamburger would hold the kitchen in its step 5 for good.
bool CTutorial::FirstCustomerWantsOnly(int32_t dish) const {
  const CCustomer* first = FirstCustomer();
  if (!first || first->GetRequests().empty()) return false;
  for (const auto& request : first->GetRequests()) {
    if (request->m_nKind != CRequest::kDish || request->m_nItemId != dish) return false;
  }
  return true;
}

bool CTutorial::MoneyLeft() const {
  for (const CCustomerSlot* slot : Level()->GetCustomerSlots()) {
    if (slot->m_pMoneySlot && slot->m_pMoneySlot->m_fMoney > 0.0f) return true;
  }
  return false;
}

bool CTutorial::DayHasNoCustomerLeft() const {
  return m_pCustomers->GetPresentCustomers().empty() && m_pCustomers->GetWaitingCount() == 0 &&
         m_pCustomers->GetNextIndex() >= Level()->GetCustomers().size();
}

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
  const CGameData* data = GameData();
  return data ? SpawnerOf(data->GetFoodId(food)) : nullptr;
}

CIngredientSlot* CTutorial::SpawnerOf(int32_t food) const { return food >= 0 ? Level()->FindSlotByFood(food) : nullptr; }

CFoodTransformator* CTutorial::FirstDeviceWithItem() const {
  for (CFoodTransformator* device : Level()->GetDevices()) {
    if (device->m_pItem) return device;
  }
  return nullptr;
}

CDishSlot* CTutorial::FirstDishSlot() const {
  const std::vector<CDishSlot*>& slots = Level()->GetDishSlots();
  return slots.empty() ? nullptr : slots.front();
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
  const std::vector<CContainer*>& containers = Level()->GetContainers();
  return containers.size() >= 3 ? containers[2] : nullptr;
}

bool CTutorial::HasTargets(int32_t step) const {
  const SStep* entry = FindStep(step);
  if (entry && entry->m_pSpawnerFood && !SpawnerOf(entry->m_pSpawnerFood)) return false;
  switch (step) {
    case 4:
      return FirstDeviceWithItem() && FirstDishSlot();
    case 5:
      return FirstCustomerSlot() && FirstDishSlot();
    case 6:
      return m_pServedSlot && m_pServedSlot->m_pMoneySlot;
    case 14: {
      const CCustomer* customer = m_pCustomers->FindCustomerWithRequest(m_aItems[ITEM_COLA], CRequest::kFood);
      return customer && customer->m_pSlot;
    }
    case 23:
      return ThirdContainer() && FirstCustomerSlot();
    case 24:
      return CarriesBurnedItem() && Level()->GetTrash();
    default:
      return true;
  }
}

void CTutorial::TakeTargets(int32_t step) {
  const SStep& entry = *FindStep(step);
  if (entry.m_pSpawnerFood) m_pSpawner = SpawnerOf(entry.m_pSpawnerFood);
  switch (step) {
    case 4:
      m_pDevice = FirstDeviceWithItem();
      m_pItem = m_pDevice->m_pItem;
      m_pDish = FirstDishSlot();
      break;
    case 5:
      m_pServedSlot = FirstCustomerSlot();
      m_pDish = FirstDishSlot();
      break;
    case 14:
      m_pCustomer = m_pCustomers->FindCustomerWithRequest(m_aItems[ITEM_COLA], CRequest::kFood);
      break;
    case 21:
    case 22:
      m_pCustomer = m_pCustomers->FindCustomerWithRequest(m_aItems[ITEM_FRIES], CRequest::kFood);
      break;
    case 23:
      m_pContainer = ThirdContainer();
      m_pServedSlot = FirstCustomerSlot();
      break;
    case 24:
      m_pItem = m_pCooking->GetHandIngredient();
      m_pBurnedSource = m_pCooking->GetSourceSlot();
      m_pTrash = Level()->GetTrash();
      break;
    default:
      break;
  }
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
  if (CTextBubble* bubble = Bubble()) {
    bubble->Reset();
    bubble->m_bActive = true;
    bubble->m_fWrapWidth = kWrapWidth;
  }
  m_pCooking->UpdateHoveredSlot(true);
  SetBubblePlace(0.0f, 0.7f);
  m_nState = step;
  if (!HasTargets(step)) {
    // Waiting for a target that is not there would leave the kitchen deaf to the pointer.
    MarkSeen(step);
    SetActive(false);
    return;
  }
  TakeTargets(step);
  SetPhrase(entry->m_pKey);
  m_bBlocking = entry->m_bHoldsClock;
  if (entry->m_pSpawnerFood) PointArrowAt(PlaceOf(m_pSpawner));
  switch (step) {
    case 3:
      ShowArrow(false);
      SetBubblePlace(0.8f, 0.0f);
      m_fTimer = 0.0f;
      m_fDuration = CookingTime("HamRaw");
      break;
    case 6:
      PointArrowAt(PlaceOf(m_pServedSlot->m_pMoneySlot));
      break;
    case 8:
      ShowArrow(false);
      SetBubblePlace(0.45f, -0.2f);
      break;
    case 14: {
      const Vector4 spawner = PlaceOf(m_pSpawner);
      SetBubblePlace(spawner.x, spawner.y + 0.3f);
      break;
    }
    case 15: {
      ShowArrow(false);
      const PtrToMember0::Ptr<CTutorial> fixed(this, &CTutorial::PlaceBubbleFixed);
      m_pRenderNode->SetObject(&fixed);
      break;
    }
    case 22:
      m_fTimer = 0.0f;
      m_fDuration = CookingTime("Potatoes");
      break;
    case 23: {
      FollowHand();
      const Vector4 arrow = m_pArrow->GetPosition();
      SetBubblePlace(arrow.x - 0.3f, arrow.y + 0.1f);
      break;
    }
    case 26:
      for (CCustomer* customer : m_pCustomers->GetPresentCustomers()) customer->m_bPatienceRunning = 0;
      break;
    default:
      break;
  }
  // The press that ended the step before was handled in its frame: reading it again would
  // act on the kitchen twice.
  RunFrame(0.0f, 0.0f, false);
}

void CTutorial::UninitState(int32_t step) {
  if (CTextBubble* bubble = Bubble()) bubble->m_bActive = false;
  switch (step) {
    case kNoStep:
    case 0:
    case 3:
    case 4:
    case 5:
    case 10:
    case 11:
    case 12:
    case 17:
    case 18:
      return;
    case 14:
      m_pCustomer = nullptr;
      break;
    case 26:
      for (CCustomer* customer : m_pCustomers->GetPresentCustomers()) customer->m_bPatienceRunning = 1;
      break;
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 13:
    case 15:
    case 16:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
      break;
    default:
      FATAL("no handling for %d tutorial uninit state", step);
  }
  ShowArrow(false);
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
}

void CTutorial::Update(float dt, float clock) { RunFrame(dt, clock, true); }

void CTutorial::RunFrame(float dt, float clock, bool readInput) {
  if (!m_bActive) return;
  if (CTextBubble* bubble = Bubble()) bubble->Update(dt);
  if (readInput) {
    m_pCooking->ReadInput();
  } else {
    m_bPressed = m_bReleased = false;
  }
  RunStep(dt, clock);
  if (StepDone()) FinishStep();
}

void CTutorial::RunStep(float dt, float clock) {
  switch (m_nState) {
    case 1:
    case 2:
    case 21:
    case 26:
      Hover(m_pSpawner);
      break;
    case 4:
      Hover(m_pDevice);
      Hover(m_pDish);
      break;
    case 5:
      Hover(m_pServedSlot);
      Hover(m_pDish);
      break;
    case 6:
      Hover(m_pServedSlot);
      Hover(m_pServedSlot->m_pMoneySlot);
      break;
    case 14:
      Hover(m_pCustomer->m_pSlot);
      Hover(m_pSpawner);
      break;
    case 23:
      Hover(m_pServedSlot);
      Hover(m_pContainer);
      break;
    case 24:
      Hover(m_pBurnedSource);
      Hover(m_pTrash);
      break;
    case 25:
      for (CCustomerSlot* slot : Level()->GetCustomerSlots()) {
        if (slot->m_pMoneySlot && slot->m_pMoneySlot->m_fMoney > 0.0f) Hover(slot->m_pMoneySlot);
      }
      break;
    default:
      break;
  }
  switch (m_nState) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 21:
    case 22:
    case 23:
    case 25:
      m_pCooking->Update(dt);
      break;
    case 4:
    case 14:
    case 24:
    case 26:
      m_pCooking->Update(0.0f);
      break;
    default:
      break;
  }
  RunCustomers(dt, clock);
  if (m_nState == 3 || m_nState == 22) m_fTimer += dt;
  if (m_nState == 25) PointAtMoney();
  FollowHand();
}

void CTutorial::RunCustomers(float dt, float clock) {
  CCustomer* first = FirstCustomer();
  switch (m_nState) {
    case 0:
    case 6:
    case 25:
      m_pCustomers->Update(dt, clock);
      break;
    case 26:
      m_pCustomers->Update(dt, 0.0f);
      break;
    case 1:
    case 2:
    case 3:
      // The first customer's patience stands once it waits.
      if (!first || first->m_nState != CCustomer::kStateWaiting) m_pCustomers->Update(dt, clock);
      if ((first = FirstCustomer())) first->UpdateBubbleAppear(dt);
      break;
    case 14:
      if (m_pCustomer->m_nState == CCustomer::kStateWalkingIn) {
        m_pCustomers->UpdateCustomers(dt);
      } else {
        m_pCustomer->UpdateBubbleAppear(dt);
      }
      break;
    case 21:
      if (!first) {
        m_pCustomers->Update(dt, kEarlyClock);
        break;
      }
      first->UpdateBubbleAppear(dt);
      if (first->m_nState == CCustomer::kStateWalkingIn) m_pCustomers->UpdateCustomers(dt);
      break;
    case 22:
      m_pCustomers->UpdateCustomers(dt);
      break;
    default:
      break;
  }
}

bool CTutorial::StepDone() const {
  const CCustomer* first = FirstCustomer();
  switch (m_nState) {
    case 0:
      return !WasSeen(1) && m_pCustomers->GetPresentCustomers().size() == 1 &&
             first->m_nState == CCustomer::kStateWaiting;
    case 1:
    case 2:
    case 21:
      return m_bPressed && m_pSpawner->m_Hover.m_bValue;
    case 3:
    case 22:
      return m_fTimer > m_fDuration;
    case 4:
      return m_pDish->GetDish().GetIngredients().size() > 1;
    case 5:
    case 23:
      return first && first->m_nState == CCustomer::kStateLeaving;
    case 6:
    case 25:
      return !MoneyLeft();
    case 8:
    case 15:
    case 20:
      return m_pCooking->IsClickLatched();
    case 14:
      for (const auto& request : m_pCustomer->GetRequests()) {
        if (request->m_nKind == CRequest::kFood && request->m_nItemId == m_aItems[ITEM_COLA] && request->m_bDone) {
          return true;
        }
      }
      return false;
    case 24:
      return m_bPressed && m_pItem->m_nFoodId != m_aItems[ITEM_HAM_BURNED] &&
             m_pItem->m_nFoodId != m_aItems[ITEM_SAUSAGE_BURNED];
    case 26: {
      const CIngredient* hand = m_pCooking->GetHandIngredient();
      const SFoodDef* food = hand && GameData() ? GameData()->GetFoodDef(hand->m_nFoodId) : nullptr;
      return food && food->m_bFree;
    }
    default:
      return false;
  }
}

void CTutorial::FinishStep() {
  const int32_t step = m_nState;
  MarkSeen(step);
  if (CTextBubble* bubble = Bubble()) bubble->m_bActive = false;
  ShowArrow(false);
  m_bBlocking = false;
  // The press that ended the step must not act on the spawner once more.
  if (step == 1 || step == 2 || step == 21) UpdateEdgeFlags(m_pSpawner->m_Hover, false);
  // The click that ends a step is the step's: left latched, it would end the next such step
  // as soon as it began.
  if (step == 8 || step == 15 || step == 20) m_pCooking->SetClickLatch(false);
  const int32_t next = FindStep(step)->m_nNext;
  if (next == kNoStep) {
    SetActive(false);
  } else {
    InitState(next);
  }
}

// Steps 4, 5, 14, 23 and 24 point at where the item is taken with an empty hand, and at
// where it goes while it is carried.
void CTutorial::FollowHand() {
  const SStep& entry = *FindStep(m_nState);
  const bool carrying = Carrying();
  if (entry.m_pCarryingKey) SetPhrase(carrying ? entry.m_pCarryingKey : entry.m_pKey);
  switch (m_nState) {
    case 4:
      PointArrowAt(PlaceOf(carrying ? static_cast<CSlot*>(m_pDish) : m_pDevice));
      break;
    case 5:
      PointArrowAt(PlaceOf(carrying ? static_cast<CSlot*>(m_pServedSlot) : m_pDish));
      break;
    case 14:
      if (m_pCustomer->m_pSlot) PointArrowAt(PlaceOf(carrying ? static_cast<CSlot*>(m_pCustomer->m_pSlot) : m_pSpawner));
      break;
    case 23:
      PointArrowAt(PlaceOf(carrying ? static_cast<CSlot*>(m_pServedSlot) : m_pContainer));
      break;
    case 24:
      if (carrying) {
        PointArrowAt(PlaceOf(m_pTrash));
      } else if (m_pItem->m_pNode) {
        PointArrowAt(m_pItem->m_pNode->GetPosition());
      }
      break;
    default:
      break;
  }
}

// The arrow ends at the last place in level order that still holds money.
void CTutorial::PointAtMoney() {
  for (const CCustomerSlot* slot : Level()->GetCustomerSlots()) {
    if (slot->m_pMoneySlot && slot->m_pMoneySlot->m_fMoney > 0.0f) PointArrowAt(PlaceOf(slot->m_pMoneySlot));
  }
}

// ---- Pointer, arrow and bubble ----

void CTutorial::PreRender() {
  const Kestrom::CInput* input = Kestrom::g_pInputModule ? Kestrom::g_pInputModule->GetInput() : nullptr;
  const Kestrom::SInputAction* main = input ? input->GetAction(0, CCookingManager::kMainAction) : nullptr;
  m_bPressed = main && main->IsPressed();
  m_bReleased = main && main->IsReleased();
  m_vPointer = g_PointerPosition;
}

void CTutorial::Hover(CSlot* slot) const {
  if (slot) slot->UpdateHover(m_vPointer.x, m_vPointer.y);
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

void CTutorial::SetPhrase(const char* key) {
  CContext* context = CContext::Get();
  m_pPhrase = context && context->m_pDictionary ? context->m_pDictionary->GetPhrase(key) : key;
}

void CTutorial::SetBubblePlace(float x, float y) { m_vBubblePlace = {x, y, 0.0f, 0.0f}; }

void CTutorial::StyleBubble(CTextBubble& bubble) const {
  for (int i = 0; i < 4; ++i) bubble.m_aColor[i] = kBubbleColour[i];
  bubble.m_fTextSize = kBubbleTextSize;
  bubble.SetText(m_pPhrase);
}

void CTutorial::PlaceBubble() {
  CTextBubble* bubble = Bubble();
  if (!bubble) return;
  StyleBubble(*bubble);
  // Kept on screen: the screen is as many units wide on either side as its aspect.
  const float halfWidth = Kestrom::GetCameraAspect(), width = bubble->m_fWidth;
  Vector4 place = m_vBubblePlace;
  const CLevelData* level = Level();
  if (IsArrowShown() && level && PointsAtCustomer(m_pArrow->GetPosition(), *level)) {
    place = BesideArrow(*bubble, m_pArrow->GetPosition(), halfWidth);
  } else {
    if (IsArrowShown()) {
      place = m_pArrow->GetPosition();
      place.y += 0.5f * kArrowSize + 0.5f * bubble->m_fHeight;
      if (level) place.y = AboveCoveredSlots(*bubble, place, *level);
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
  CTextBubble* bubble = Bubble();
  if (!bubble || !m_pSpawner) return;
  bubble->m_fWrapWidth = kFixedWrapWidth;
  StyleBubble(*bubble);
  const Vector4 spawner = PlaceOf(m_pSpawner);
  bubble->m_Position = {spawner.x + kFixedBubbleOffset.x, spawner.y + kFixedBubbleOffset.y, 0.0f, 0.0f};
  for (const Vector4& place : kFixedArrows) {
    m_pArrow->SetPosition(place);
    m_pArrow->Render();
  }
  bubble->Render();
}

bool CTutorial::WasSeen(int32_t step) const {
  const bool known = IsKnownStep(step);
  ASSERT(known, "tutorial: step %d has no seen byte", step);
  const SProfile* profile = Profile();
  return known && profile && profile->m_abTutorialSeen[step] != 0;
}

void CTutorial::MarkSeen(int32_t step) {
  const bool known = IsKnownStep(step);
  ASSERT(known, "tutorial: step %d has no seen byte", step);
  if (SProfile* profile = Profile(); known && profile) profile->m_abTutorialSeen[step] = 1;
}

float CTutorial::CookingTime(const char* food) {
  const CGameData* data = GameData();
  const SFoodDef* def = data ? data->GetFoodDef(data->GetFoodId(food)) : nullptr;
  return def && def->m_aStages.GetCount() > 0 ? def->m_aStages[0].m_fTime : 0.0f;
}

CLevelData* CTutorial::Level() {
  CContext* context = CContext::Get();
  return context ? context->m_pLevelData : nullptr;
}

CTextBubble* CTutorial::Bubble() {
  CContext* context = CContext::Get();
  return context ? context->m_pTextBubble : nullptr;
}

}  // namespace Pannato
