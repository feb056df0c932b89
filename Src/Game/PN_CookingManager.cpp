/*
 * Each frame, UpdateHoveredSlot marks which slots lie under the cursor and ReadInput latches a
 * main press. Update then runs HandleInput, which spends the latch once: on dropping what the hand
 * holds or, with an empty hand, on taking something and collecting money. HandleInput then moves
 * the carried node to the cursor. The hand holds an ingredient or a dish, and m_pSource is the
 * slot it came from; EmptyHand clears all three together. Each drop ends with the item handed to a
 * target, put back on its source, or released.
 */
#include "Src/Game/PN_CookingManager.h"

#include <climits>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CounterCustomer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameFunctions.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

// Intensity a customer's glow gets when the hover begins with something it wants in the hand.
const float kCustomerGlow = 0.15f;
// A money slot holding no more than this is skipped by CollectMoney.
const float kMoneyCollected = 0.01f;
// The tip's flying score starts this far below the fare's.
const float kTipScoreDrop = 0.1f;
const float kScoreTextSize = 30.0f;
const uint8_t kScoreColour[4] = {128, 128, 128, 128};
// Scale of an ingredient lying in a container while the container is hovered; 1 otherwise.
const float kContainerHighlight = 1.2f;
// Depth part of a picked-up node's offset, set together with its cursor offset.
const float kCarriedZ = 0.01f;
const uint32_t kFlipFlag = 4;
const float kDrinkSide = -0.85f;  // pick-ups left of it are drinks

// Sounds of the kitchen.
const int32_t kTakeLeftSound = 7;
const int32_t kTakeRightSound = 8;
const int32_t kTakeDrinkSound = 9;
const int32_t kTrashSound = 14;
const int32_t kMoneySound = 16;

// The int32_t conversion cuts off the fraction, so 12.7 shows as 12. Nothing appears without the
// flying scores.
void SpawnScore(const Vector4& position, const char* sign, float amount) {
  if (CFlyingScoresNode* scores = CContext::Lent(&CContext::m_pFlyingScores)) {
    scores->Spawn(position, kScoreColour, sign, kScoreTextSize, int32_t(amount));
  }
}

// The first slot of the list that is hovered and passes the test; null for none.
template <typename TSlot, typename TTest>
TSlot* FirstHovered(const std::vector<TSlot*>& slots, TTest test) {
  for (TSlot* slot : slots) {
    if (slot->m_Hover.m_bValue && test(*slot)) return slot;
  }
  return nullptr;
}

template <typename TSlot>
TSlot* FirstHovered(const std::vector<TSlot*>& slots) {
  return FirstHovered(slots, [](const TSlot&) { return true; });
}

// Hovered slots below the highest priority among the hovered ones that count are
// un-hovered.
template <typename TSlot, typename TCounts>
void KeepHighestPriority(const std::vector<TSlot*>& slots, TCounts counts) {
  // Starts at INT_MIN so that any counted hovered slot raises it. With none counted, no slot is
  // below it and every hover stays.
  int32_t highest = INT_MIN;
  for (const TSlot* slot : slots) {
    if (slot->m_Hover.m_bValue && counts(*slot) && slot->m_nHitBoxPriority > highest) highest = slot->m_nHitBoxPriority;
  }
  // Uncounted slots are un-hovered too: with counted priorities 1 and 3 hovered, a hovered slot of
  // 2 loses its hover even if it does not count.
  for (TSlot* slot : slots) {
    if (slot->m_Hover.m_bValue && slot->m_nHitBoxPriority < highest) slot->Unhover();
  }
}

template <typename TSlot>
void KeepHighestPriority(const std::vector<TSlot*>& slots) {
  KeepHighestPriority(slots, [](const TSlot&) { return true; });
}

void SetScale(Kestrom::CSprite3DNode& node, float scale) { node.m_Scale = {scale, scale, scale, 0.0f}; }

}  // namespace

void CCookingManager::ReadInput() {
  // The rest of the frame reads this copy, so every step sees the same cursor.
  m_vCursor = g_PointerPosition;
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  const Kestrom::SInputAction* main = input ? input->GetAction(0, kMainAction) : nullptr;
  const Kestrom::SInputAction* second = input ? input->GetAction(0, kSecondAction) : nullptr;
  m_bMainPressed = main && main->IsPressed();
  m_bSecondPressed = second && second->IsPressed();
  // Releasing the button does not clear the latch; only a handled click, SetClickLatch or Reset
  // does.
  if (m_bMainPressed) m_bClickLatch = 1;
}

void CCookingManager::UpdateHoveredSlot(bool clearAll) {
  const float x = m_vCursor.x, y = m_vCursor.y;
  // clear starts as clearAll and is captured by reference. Once a user-controlled spawner is
  // hovered, it turns on, and every list finished after that point ends un-hovered.
  bool clear = clearAll;
  auto finish = [&clear](CSlot& slot) {
    if (clear) slot.Unhover();
  };

  m_pHoveredSpawner = nullptr;
  const std::vector<CIngredientSlot*>& spawners = m_pLevel->GetLevelSpawners();
  // Spawners are tested only with an empty hand; otherwise they keep the state they had.
  if (HandEmpty()) {
    for (CIngredientSlot* spawner : spawners) {
      if (spawner->UpdateHover(x, y)) m_pHoveredSpawner = spawner;
      finish(*spawner);
    }
  }
  KeepHighestPriority(spawners);
  // Spawners were finished before this, so only the lists that follow are cleared by it.
  if (FirstHovered(spawners, [](const CIngredientSlot& s) { return s.m_bUserControlled != 0; })) clear = true;

  // Carrying a food, a plate is hovered through its own box for the foods it accepts; the
  // other plates keep their state.
  for (CDishSlot* slot : m_pLevel->GetDishSlots()) {
    if (!m_pHandIngredient) {
      slot->UpdateHover(x, y);
    } else if (const Kestrom::SLayoutObject* box = slot->m_pIngredientHitBox;
               box && slot->Accepts(m_pHandIngredient->m_nFoodId)) {
      UpdateEdgeFlags(slot->m_Hover, IsPointInRect(x, y, box->m_fX, box->m_fY, box->m_fWidth, box->m_fHeight, false));
    } else {
      // continue also skips finish, so such a plate keeps its hover even on a clearing frame.
      continue;
    }
    finish(*slot);
  }
  KeepHighestPriority(m_pLevel->GetDishSlots());

  // Each customer place and its money slot are tested and cleared separately, with no priority
  // kept between them.
  for (CCustomerSlot* slot : m_pLevel->GetCustomerSlots()) {
    slot->UpdateHover(x, y);
    finish(*slot);
    slot->m_pMoneySlot->UpdateHover(x, y);
    finish(*slot->m_pMoneySlot);
  }

  for (CFoodTransformator* device : m_pLevel->GetDevices()) {
    device->UpdateHover(x, y);
    finish(*device);
  }
  // Only devices the click could use set the priority: one holding an item for an empty hand, or
  // an empty one for a carried ingredient without a dish.
  KeepHighestPriority(m_pLevel->GetDevices(), [this](const CFoodTransformator& device) {
    return (HandEmpty() && device.m_pItem) || (m_pHandIngredient && !m_pHandDish && !device.m_pItem);
  });

  // Like spawners, containers are tested only with an empty hand; only those that hold something
  // count for the priority.
  if (HandEmpty()) {
    for (CContainer* container : m_pLevel->GetContainers()) {
      container->UpdateHover(x, y);
      finish(*container);
    }
  }
  KeepHighestPriority(m_pLevel->GetContainers(),
                      [](const CContainer& container) { return container.m_pItem != nullptr; });

  // The trash is tested whatever the hand holds.
  if (CTrashSlot* trash = m_pLevel->GetTrash()) {
    trash->UpdateHover(x, y);
    finish(*trash);
  }
}

void CCookingManager::Update(float dt) {
  // Input comes first, so the highlights below see this frame's hand.
  HandleInput();
  for (CFoodTransformator* device : m_pLevel->GetDevices()) {
    device->Update(dt);
    // A device is highlighted only while it is hovered and the hand is empty.
    device->SetHighlight(HandEmpty() && device->m_Hover.m_bValue);
  }
  for (CContainer* container : m_pLevel->GetContainers()) {
    // Only ingredient nodes are scaled; a dish lying in a container is left alone.
    if (container->m_pItem && !container->m_pItem->IsDish()) {
      SetScale(*static_cast<CIngredient*>(container->m_pItem)->m_pNode,
               container->m_Hover.m_bValue ? kContainerHighlight : 1.0f);
    }
  }
  const bool holdingDish = m_pHandDish && !m_pHandIngredient;
  // Plates light up under the cursor unless the hand holds only a dish.
  for (CDishSlot* slot : m_pLevel->GetDishSlots()) slot->SetHighlight(slot->m_Hover.m_bValue && !holdingDish);
  for (CIngredientSlot* spawner : m_pLevel->GetLevelSpawners()) spawner->Update(dt);
}

void CCookingManager::HandleInput() {
  // The glow is updated before the click changes what the hand holds.
  UpdateCustomerGlow();
  // Each branch clears the latch before acting, so TakeOnClick never runs on a click that dropped
  // something.
  if (m_pHandIngredient && m_bClickLatch) {
    m_bClickLatch = 0;
    DropIngredient();
  }
  // The second button returns a carried ingredient to its source; below, it puts a carried dish
  // back on its slot.
  if (m_pHandIngredient && m_bSecondPressed) ReturnIngredientToSource();
  if (m_pHandDish && m_bClickLatch) {
    m_bClickLatch = 0;
    DropDish();
  }
  if (m_pHandDish && m_bSecondPressed) {
    m_pHandDish->PlaceOnSlot();
    EmptyHand();
  }
  if (m_bClickLatch && HandEmpty()) {
    TakeOnClick();
    // A dish is looked for only when no spawner, device or container gave anything.
    if (HandEmpty()) TakeDish();
    // Money is collected on every empty-hand click, whether or not something was taken.
    CollectMoney();
    m_bClickLatch = 0;
  }
  if (m_pHandIngredient) m_pHandIngredient->m_pNode->SetPosition(m_vCursor);
  if (m_pHandDish) {
    CLayout3DNode& node = *m_pHandDish->GetNode();
    node.m_fX = m_vCursor.x;
    node.m_fY = m_vCursor.y;
    node.m_fZ = m_vCursor.z;
  }
}

void CCookingManager::UpdateCustomerGlow() {
  for (CCustomerSlot* slot : m_pLevel->GetCustomerSlots()) {
    ICounterCustomer* customer = slot->m_pCustomer;
    if (!customer) continue;
    // The glow is switched on only on the frame the hover begins, and only for what the customer
    // wants. It goes off when the hover ends or the hand empties.
    if (slot->m_Hover.m_bBegan) {
      const bool wanted = m_pHandDish         ? customer->WantsDish(*m_pHandDish)
                          : m_pHandIngredient ? customer->AcceptsItem(*m_pHandIngredient)
                                              : false;
      if (wanted) {
        customer->SetGlowVisible(true);
        customer->SetGlowIntensity(kCustomerGlow);
      }
    }
    if (HandEmpty() || slot->m_Hover.m_bEnded) customer->SetGlowVisible(false);
  }
}

// The first target that takes the food ends the search, so that it never lands in two
// places: a plate, a customer, a device, then the trash or a container.
void CCookingManager::DropIngredient() {
  CIngredient* ingredient = m_pHandIngredient;
  const std::vector<CCustomerSlot*>& customers = m_pLevel->GetCustomerSlots();
  if (FirstHovered(m_pLevel->GetDishSlots(), [ingredient](CDishSlot& slot) { return slot.Put(ingredient); })) {
    EmptyHand();
    // A spawner with m_bStaysInHand puts a fresh one in the hand at once, so the same food can be
    // placed again.
    CIngredientSlot* spawner = ingredient->m_pSpawner;
    if (spawner->m_bStaysInHand) TakeFromSpawner(*spawner);
    return;
  }
  if (FirstHovered(customers, [ingredient](CCustomerSlot& slot) {
        return slot.m_pCustomer && slot.m_pCustomer->Serve(nullptr, ingredient);
      })) {
    // The customer took the food, so it is released here.
    ingredient->Release();
    EmptyHand();
    return;
  }
  // Only the first hovered device is tried; if it refuses, the search goes on to the trash and the
  // containers.
  CFoodTransformator* device = FirstHovered(m_pLevel->GetDevices());
  if (device && device->Put(ingredient)) {
    EmptyHand();
    return;
  }
  // A hovered trash takes the click even from a food that may not be thrown out: that one
  // goes back where it came from.
  CTrashSlot* trash = m_pLevel->GetTrash();
  if (trash && trash->m_Hover.m_bValue) {
    const SFoodDef* food = CContext::FoodDef(ingredient->m_nFoodId);
    // A food missing from the game data is not thrown away either; it goes back to its source.
    if (food && !food->m_bCannotThrowOut) {
      ThrowAwayIngredient();
      return;
    }
  } else if (CContainer* container = FirstHovered(m_pLevel->GetContainers()); container && container->Put(ingredient)) {
    EmptyHand();
    return;
  }
  // Everything refused above ends here.
  ReturnIngredientToSource();
}

void CCookingManager::ReturnIngredientToSource() {
  CIngredient* ingredient = m_pHandIngredient;
  CSlot* source = m_pSource;
  // With no source, or a source that refuses, the ingredient is released, so it is never left
  // outside the hand and every slot.
  EmptyHand();
  if (source && source->Put(ingredient)) {
    // Container::Put moves the returned node to the top of "Ingredients"; the device items are
    // moved above it again.
    RaiseDeviceItems();
  } else {
    ingredient->Release();
  }
}

// Only the first hovered customer is asked.
void CCookingManager::DropDish() {
  CDish* dish = m_pHandDish;
  // The hand empties first. Each branch below then hands the dish over, throws it away or puts it
  // back on its slot.
  EmptyHand();
  CCustomerSlot* customer =
      FirstHovered(m_pLevel->GetCustomerSlots(), [](const CCustomerSlot& slot) { return slot.m_pCustomer != nullptr; });
  CTrashSlot* trash = m_pLevel->GetTrash();
  // A customer who refuses leaves the dish to the trash test, and then to its own slot.
  if (customer && customer->m_pCustomer->Serve(dish, nullptr)) {
    dish->Release();
  } else if (trash && trash->m_Hover.m_bValue) {
    ThrowAwayDish(*dish);
  } else {
    dish->PlaceOnSlot();
  }
}

void CCookingManager::TakeOnClick() {
  CIngredientSlot* spawner =
      FirstHovered(m_pLevel->GetLevelSpawners(), [](const CIngredientSlot& s) { return s.m_bUserControlled != 0; });
  // An auto-placing spawner never fills the hand, so HandleInput goes on to TakeDish and
  // CollectMoney.
  if (spawner && spawner->m_bAutoPlace) {
    AutoPlace(*spawner);
    return;
  }
  if (spawner) TakeFromSpawner(*spawner);
  CFoodTransformator* device =
      FirstHovered(m_pLevel->GetDevices(), [](const CFoodTransformator& d) { return d.m_pItem != nullptr; });
  // Devices and containers are tried only while the spawner gave nothing.
  if (HandEmpty() && device) {
    m_pHandIngredient = device->TakeItem();
    // A device that yields nothing leaves m_pSource unset.
    if (m_pHandIngredient) m_pSource = device;
  }
  if (HandEmpty()) {
    CContainer* container = FirstHovered(m_pLevel->GetContainers());
    if (container && container->m_pItem) {
      container->Unhover();
      ITakeable* item = container->m_pItem;
      container->m_pItem = nullptr;
      if (item->IsDish()) {
        m_pHandDish = static_cast<CDish*>(item);
      } else {
        m_pHandIngredient = static_cast<CIngredient*>(item);
      }
      m_pSource = container;
    }
  }
  // A taken dish ends here, with no sound and no restacking.
  if (!m_pHandIngredient) return;
  // The scene comes from the ingredient's spawner, whichever slot the ingredient was taken from.
  MoveNodeToTop(m_pHandIngredient->m_pSpawner->GetScene(), m_pHandIngredient->m_pNode, "Ingredients");
  const float x = m_pHandIngredient->m_pNode->GetPosition().x;
  // For example, x = -0.9 plays the drink sound, -0.3 the left one and 0.4 the right one.
  PlayGameSound(x <= kDrinkSide ? kTakeDrinkSound : x <= 0.0f ? kTakeLeftSound : kTakeRightSound, true);
}

// The item starts from the cursor, which it follows from now on: where it lay last says
// nothing of where the player took it.
void CCookingManager::TakeFromSpawner(CIngredientSlot& spawner) {
  CIngredient* ingredient = spawner.Take();
  // Un-hovered even when it had nothing to give.
  spawner.Unhover();
  if (!ingredient) return;
  m_pHandIngredient = ingredient;
  m_pSource = &spawner;
  CSpriteObjectGlowNode& node = *ingredient->m_pNode;
  node.SetPosition(m_vCursor);
  const SFoodDef* food = CContext::FoodDef(ingredient->m_nFoodId);
  // Without a food entry, the node keeps its earlier flags, scale and offset.
  if (!food) return;
  if (food->m_bFlipOnPickup) {
    node.m_nFlags &= ~kFlipFlag;
    node.m_Scale = {1.0f, -1.0f, 0.0f, 0.0f};
  }
  // The offset is given in node sizes.
  const Kestrom::CSpriteData& sprite = node.GetSpriteData();
  // For example, an offset of (0.5, -0.25) on a 64 by 32 sprite gives (32, -8), at depth
  // kCarriedZ.
  node.m_Offset = {food->m_vCursorOffset.x * sprite.GetWidth(), food->m_vCursorOffset.y * sprite.GetHeight(), kCarriedZ,
                   0.0f};
}

void CCookingManager::AutoPlace(CIngredientSlot& spawner) {
  // The food goes to the first empty device that has a stage for it, otherwise to the first empty
  // plate that takes it; with neither, it is released.
  CIngredient* ingredient = spawner.Take();
  if (!ingredient) return;
  const CGameData* data = CContext::Lent(&CContext::m_pGameData);
  for (CFoodTransformator* device : m_pLevel->GetDevices()) {
    if (data && data->GetStage(ingredient->m_nFoodId, device->m_nDeviceId) && !device->m_pItem &&
        device->Put(ingredient)) {
      RaiseDeviceItems();
      return;
    }
  }
  for (CDishSlot* slot : m_pLevel->GetDishSlots()) {
    // Only a plate with no ingredients yet is tried; one that refuses is skipped.
    if (slot->GetDish().GetIngredients().empty() && slot->Put(ingredient)) return;
  }
  ingredient->Release();
}

void CCookingManager::TakeDish() {
  CDishSlot* slot =
      FirstHovered(m_pLevel->GetDishSlots(), [](CDishSlot& s) { return !s.GetDish().GetIngredients().empty(); });
  if (!slot) return;
  m_pHandDish = &slot->GetDish();
  m_pSource = slot;
  PlayGameSound(kTakeRightSound, true);
}

void CCookingManager::CollectMoney() {
  // Each missing service is skipped on its own; the money slot is still reset.
  SLevelRecord* record = CStats::LentLevelRecord();
  CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  IEffectPlayer* effects = CContext::Lent(&CContext::m_pEffectPlayer);
  for (CCustomerSlot* slot : m_pLevel->GetCustomerSlots()) {
    CMoneySlot& money = *slot->m_pMoneySlot;
    // A slot is emptied only while it is hovered and holds more than kMoneyCollected.
    if (money.m_fMoney <= kMoneyCollected || !money.m_Hover.m_bValue) continue;
    Vector4 place = money.GetNode()->GetPosition();
    SpawnScore(place, "+", money.m_fMoney);
    if (money.m_fTip > 0.0f) SpawnScore({place.x, place.y - kTipScoreDrop, place.z, place.w}, "+", money.m_fTip);
    // The record and the player get WholePart of the fare and the tip added together; the tip also
    // counts alone in m_fTips.
    const float earned = float(WholePart(money.m_fMoney));
    const float tip = float(WholePart(money.m_fTip));
    if (record) {
      record->m_fEarnings += earned + tip;
      record->m_fTips += tip;
    }
    if (player) player->AddMoney(earned + tip);
    if (effects) effects->PlayAt(EFFECT_MONEY_STARS, place);
    money.Reset();
    PlayGameSound(kMoneySound);
  }
}

void CCookingManager::ThrowAwayIngredient() {
  CIngredient* ingredient = m_pHandIngredient;
  const SFoodDef* food = CContext::FoodDef(ingredient->m_nFoodId);
  // A food missing from the game data costs nothing.
  Pay(food ? food->m_fPrice : 0.0f);
  ingredient->Release();
  EmptyHand();
}

void CCookingManager::ThrowAwayDish(CDish& dish) {
  Pay(dish.GetIngredientsValue());
  dish.Release();
}

// What is thrown away costs its price, shown over the trash.
void CCookingManager::Pay(float price) {
  // Needs a trash slot; both throw paths are reached only while one is hovered.
  SpawnScore(m_pLevel->GetTrash()->GetNode()->GetPosition(), "-", price);
  if (CPlayer* player = CContext::Lent(&CContext::m_pPlayer)) player->SpendMoney(price);
  PlayGameSound(kTrashSound);
}

void CCookingManager::RaiseDeviceItems() {
  for (CFoodTransformator* device : m_pLevel->GetDevices()) {
    // Each item a device holds goes back to the top of "Ingredients", in device order.
    if (device->m_pItem) MoveNodeToTop(device->GetScene(), device->m_pItem->m_pNode, "Ingredients");
  }
}

void CCookingManager::EmptyHand() {
  // All three clear together, so m_pSource is null whenever the hand is empty.
  m_pHandIngredient = nullptr;
  m_pHandDish = nullptr;
  m_pSource = nullptr;
}

void CCookingManager::Reset() {
  m_bMainPressed = m_bSecondPressed = m_bClickLatch = 0;
  // The held item is released; m_pSource is not asked to take it back.
  if (m_pHandIngredient) m_pHandIngredient->Release();
  if (m_pHandDish) m_pHandDish->Release();
  EmptyHand();
  // Cleared here because EmptyHand leaves it alone.
  m_pHoveredSpawner = nullptr;
}

}  // namespace Pannato
