/*
 * Plays the kitchen game through a CScriptedPlayer. On each look, LookAtKitchen builds a
 * CKitchenLook over the current level and game data, and Act picks a single action by fixed
 * priority: the tutorial first, then a free food in hand, an idle wait, money, finished dishes,
 * single foods, burnt food, and finally building dishes step by step. Every action is expressed as
 * clicks with labels. SSight persists across looks: it carries the lapses chosen at construction
 * together with the flags m_bSawAnger and m_bSawBurnt, and once set, those flags end the matching
 * lapse.
 */
#include "Support/Game/KitchenPlayer.h"

#include <algorithm>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Request.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_Tutorial.h"

using namespace Pannato;

namespace {

// Money at or below this amount counts as none, so TryCollectMoney does not click on leftovers.
const float kLeastMoney = 0.01f;  // what the kitchen leaves lying
// An angry customer with less patience left than this is about to leave.
const float kNearlyGone = Pannato::CTutorial::kAngryPatienceLeft;

Vector4 At(const CSlot& slot) { return slot.GetNode()->GetPosition(); }

// Where a carried food is put on the plate.
Vector4 ItemBoxOf(const CDishSlot& plate) {
  // The hit box's x and y with z and w set to 0; this is where a click drops a food onto the
  // plate.
  return {plate.m_pIngredientHitBox->m_fX, plate.m_pIngredientHitBox->m_fY, 0.0f, 0.0f};
}

std::vector<int32_t> FoodsOn(CDishSlot& plate) {
  std::vector<int32_t> foods;
  for (const CIngredient* item : plate.GetDish().GetIngredients()) foods.push_back(item->m_nFoodId);
  return foods;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One look at the kitchen; each Try does its action and answers true, or answers false.
class CKitchenLook {
 public:
  CKitchenLook(CScriptedPlayer& player, CKitchenPlayer::SSight& sight, const CLevelData& level, const CGameData& data)
      : m_Player(player), m_Sight(sight), m_Level(level), m_Data(data) {}

  void Act() {
    // Any of these three ends the look, even if it only idles; the second group stops at the first
    // action that succeeds.
    if (FollowTutorial() || TryGiveFreeFood() || WaitsForAnger()) return;
    TryCollectMoney() || TryServeDish() || TryServeFood() || TryThrowAwayBurnt() || TryPrepareDishes();
  }

 private:
  // While the tutorial runs: a click where its arrow points, else on its bubble.
  bool FollowTutorial() {
    const CTutorial* tutorial = m_Sight.m_pTutorial;
    if (!tutorial || !tutorial->IsRunning()) return false;
    const std::string step = "tutorial step " + std::to_string(tutorial->GetState());
    const Kestrom::CSprite3DNode& arrow = *tutorial->GetArrow();
    if (arrow.m_nFlags & Kestrom::SCENE_NODE_SHOWN) {
      Vector4 target = arrow.GetPosition();
      // The arrow is drawn kArrowLift above its target, so the click goes to the point beneath it.
      target.y -= CTutorial::kArrowLift;
      m_Player.Click(target, step + ": where the arrow points");
    } else if (const CTextBubble* bubble = CContext::Get()->m_pTextBubble; bubble && bubble->m_bActive) {
      m_Player.Click(bubble->m_Position, step + ": the bubble");
    }
    // While the tutorial runs, nothing else is tried, even on a look where neither the arrow nor a
    // bubble shows.
    return true;
  }

  // A free food in the hand, as the tutorial leaves it, to the customer nearest to leaving.
  bool TryGiveFreeFood() {
    const CIngredient* hand = m_Sight.m_pCooking ? m_Sight.m_pCooking->GetHandIngredient() : nullptr;
    const SFoodDef* food = hand ? m_Data.GetFoodDef(hand->m_nFoodId) : nullptr;
    if (!food || !food->m_bFree) return false;
    const std::vector<CCustomer*> waiting = Waiting();
    // Patience left is the exit time minus the patience used so far; with values 30-25=5 and
    // 40-30=10, the first customer is chosen.
    auto patienceLeft = [](const CCustomer* c) { return c->m_fEffectiveExitTime - c->m_fPatience; };
    auto nearest = std::min_element(waiting.begin(), waiting.end(),
                                    [&](auto* a, auto* b) { return patienceLeft(a) < patienceLeft(b); });
    // With no customer waiting, the food stays in the hand and the later actions get their turn.
    if (nearest == waiting.end()) return false;
    ClickCustomer(**nearest, "give the free " + FoodName(hand->m_nFoodId));
    return true;
  }

  // Idle until a customer is angry and about to leave.
  bool WaitsForAnger() {
    // The lapse holds only until anger has been seen once, after which m_bSawAnger stays true for
    // the rest of the play.
    if (!m_Sight.m_Lapses.m_bWaitsUntilAngry || m_Sight.m_bSawAnger) return false;
    for (const CCustomer* customer : Waiting()) {
      if (customer->m_nMood == CCustomer::kMoodAngry &&
          customer->m_fEffectiveExitTime - customer->m_fPatience < kNearlyGone) {
        m_Sight.m_bSawAnger = true;
      }
    }
    // The player idles on every look until an angry customer has less patience left than
    // kNearlyGone.
    return !m_Sight.m_bSawAnger;
  }
  // Cooked food stays on the devices until a burnt food has been thrown away, since that is what
  // sets m_bSawBurnt.
  bool HoldsCookedFoodBack() const { return m_Sight.m_Lapses.m_bLetsFoodBurn && !m_Sight.m_bSawBurnt; }

  std::string FoodName(int32_t foodId) const {
    const SFoodDef* food = m_Data.GetFoodDef(foodId);
    // Falls back to "food 12", for example, when the definition is missing or has no object name.
    return food && !food->m_szObject.IsEmpty() ? food->m_szObject.GetText() : "food " + std::to_string(foodId);
  }
  // Labels count from 1, so index 0 gives "plate 1".
  static std::string Numbered(const std::string& what, size_t index) { return what + std::to_string(index + 1); }

  // Customers at the counter whose requests show.
  std::vector<CCustomer*> Waiting() const {
    std::vector<CCustomer*> waiting;
    for (CCustomer* customer : m_Level.GetCustomers()) {
      if (customer->m_nState == CCustomer::kStateWaiting && customer->m_pSlot && customer->m_bRequestsShown) {
        waiting.push_back(customer);
      }
    }
    return waiting;
  }
  size_t PlaceIndex(const CCustomer& customer) const {
    const std::vector<CCustomerSlot*>& places = m_Level.GetCustomerSlots();
    // If the customer's slot is not in the list, this gives the list's size.
    return size_t(std::find(places.begin(), places.end(), customer.m_pSlot) - places.begin());
  }
  void ClickCustomer(const CCustomer& customer, const std::string& what) {
    m_Player.Click(At(*customer.m_pSlot), what + " to place " + std::to_string(PlaceIndex(customer) + 1));
  }

  bool TryCollectMoney() {
    if (m_Sight.m_Lapses.m_bLeavesMoney) return false;
    const std::vector<CCustomerSlot*>& places = m_Level.GetCustomerSlots();
    // Only the first place holding money is collected on each look.
    for (size_t i = 0; i < places.size(); ++i) {
      const CMoneySlot& money = *places[i]->m_pMoneySlot;
      if (money.m_fMoney <= kLeastMoney) continue;
      m_Player.Click(At(money), Numbered("collect the money of place ", i));
      return true;
    }
    return false;
  }

  bool TryServeDish() {
    const std::vector<CDishSlot*>& plates = m_Level.GetDishSlots();
    for (size_t i = 0; i < plates.size(); ++i) {
      const CDish& dish = plates[i]->GetDish();
      // Only recognised dishes are served; a plate still being built is skipped.
      if (!dish.IsRecognised()) continue;
      for (const CCustomer* customer : Waiting()) {
        if (!customer->WantsDish(dish)) continue;
        // The dish is taken from the plate and then handed over, as two clicks in the same look.
        m_Player.Click(At(*plates[i]), Numbered("take dish " + std::to_string(dish.GetDishId()) + " from plate ", i));
        ClickCustomer(*customer, "serve it");
        return true;
      }
    }
    return false;
  }

  // A requested food that a spawner hands out as it is.
  bool TryServeFood() {
    for (const CCustomer* customer : Waiting()) {
      for (const auto& request : customer->GetRequests()) {
        if (request->m_bDone || request->m_nKind != CRequest::kFood) continue;
        const CIngredientSlot* spawner = m_Level.FindSlotByFood(request->m_nItemId);
        // Only spawners the player controls are used, and only those that do not auto-place,
        // because an auto-placing spawner puts its food on a plate instead of into the hand.
        if (!spawner || !spawner->m_bUserControlled || spawner->m_bAutoPlace) continue;
        m_Player.Click(At(*spawner), "take " + FoodName(request->m_nItemId));
        ClickCustomer(*customer, "give it");
        return true;
      }
    }
    return false;
  }

  // A food that cooks no further and goes into no dish.
  bool TryThrowAwayBurnt() {
    const CTrashSlot* trash = m_Level.GetTrash();
    if (!trash) return false;
    for (const CFoodTransformator* device : m_Level.GetDevices()) {
      // A food counts as burnt when it lies takeable on an idle device, that device turns it into
      // nothing further, and no recipe uses it.
      if (!device->m_pItem || !device->m_bAllowTake || device->m_bCooking) continue;
      const int32_t food = device->m_pItem->m_nFoodId;
      if (m_Data.GetStage(food, device->m_nDeviceId) || InSomeRecipe(food)) continue;
      // Seeing a burnt food ends the m_bLetsFoodBurn lapse through HoldsCookedFoodBack.
      m_Sight.m_bSawBurnt = true;
      m_Player.Click(At(*device), "take the burnt " + FoodName(food));
      m_Player.Click(At(*trash), "throw it away");
      return true;
    }
    return false;
  }
  bool InSomeRecipe(int32_t food) const {
    // Dish ids run from 0 to GetDishCount() - 1.
    for (int32_t dish = 0; dish < m_Data.GetDishCount(); ++dish) {
      for (const SRecipeEntry& entry : m_Data.GetDishDef(dish)->m_aRecipe) {
        if (entry.m_nFoodId == food) return true;
      }
    }
    return false;
  }

  // The dishes asked for and not lying finished on a plate, each on its own plate.
  bool TryPrepareDishes() {
    std::vector<int32_t> wanted;
    for (const CCustomer* customer : Waiting()) {
      for (const auto& request : customer->GetRequests()) {
        // Requests are counted with repeats: two customers asking for dish 4 put 4 into the list
        // twice.
        if (!request->m_bDone && request->m_nKind == CRequest::kDish) wanted.push_back(request->m_nItemId);
      }
    }
    // Every plate starts as free, and plates already holding a wanted finished dish are taken out
    // here.
    std::vector<CDishSlot*> free(m_Level.GetDishSlots());
    for (CDishSlot* plate : m_Level.GetDishSlots()) {
      auto found = std::find(wanted.begin(), wanted.end(), plate->GetDish().GetDishId());
      // Each finished plate cancels a single request, so with 4 wanted twice and one finished dish
      // 4 on a plate, one more dish 4 is built.
      if (plate->GetDish().IsRecognised() && found != wanted.end()) {
        wanted.erase(found);
        free.erase(std::find(free.begin(), free.end(), plate));
      }
    }
    for (int32_t dish : wanted) {
      // A claimed plate leaves the free list even when nothing can be added to it, so two wanted
      // dishes never share one plate in a look.
      CDishSlot* plate = ClaimPlate(dish, free);
      if (plate && TryAddNextFood(*m_Data.GetDishDef(dish), *plate)) return true;
    }
    return false;
  }

  // A plate whose foods begin the dish, else an empty one; taken out of the free ones.
  CDishSlot* ClaimPlate(int32_t dish, std::vector<CDishSlot*>& free) const {
    auto begins = [&](CDishSlot* plate) {
      // Empty plates and finished dishes never count as a begun dish.
      if (plate->GetDish().GetIngredients().empty() || plate->GetDish().IsRecognised()) return false;
      std::vector<SDishMatch> matches;
      m_Data.MatchDishes(FoodsOn(*plate), matches);
      return std::any_of(matches.begin(), matches.end(), [dish](const SDishMatch& m) { return m.m_nDishId == dish; });
    };
    auto found = std::find_if(free.begin(), free.end(), begins);
    if (found == free.end()) {
      found =
          std::find_if(free.begin(), free.end(), [](CDishSlot* p) { return p->GetDish().GetIngredients().empty(); });
    }
    if (found == free.end()) return nullptr;
    CDishSlot* plate = *found;
    free.erase(found);
    return plate;
  }

  // The first food of the recipe missing from the plate whose required foods lie on it.
  static int32_t NextFood(const SDishDef& dish, const std::vector<int32_t>& onPlate) {
    std::vector<const SRecipeEntry*> entries;
    for (const SRecipeEntry& entry : dish.m_aRecipe) entries.push_back(&entry);
    // stable_sort orders entries by m_nOrder and keeps recipe order for ties.
    std::stable_sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->m_nOrder < b->m_nOrder; });
    for (const SRecipeEntry* entry : entries) {
      if (Contains(onPlate, entry->m_nFoodId)) continue;
      // A food is chosen only once all the foods it requires lie on the plate: with bread at order
      // 0 and meat at order 1 requiring bread, an empty plate gets bread and a plate holding bread
      // gets meat.
      if (std::all_of(entry->m_aRequires.begin(), entry->m_aRequires.end(),
                      [&](int32_t food) { return Contains(onPlate, food); })) {
        return entry->m_nFoodId;
      }
    }
    // -1 means every food is on the plate or no remaining food has its requirements met.
    return -1;
  }

  bool TryAddNextFood(const SDishDef& dish, CDishSlot& plate) {
    const int32_t food = NextFood(dish, FoodsOn(plate));
    if (food < 0) return false;
    const std::string plateName = Numbered("plate ", PlateIndex(plate));
    for (const CFoodTransformator* device : m_Level.GetDevices()) {
      // A ready cooked food is used first, unless the burn lapse is still holding cooked food
      // back.
      if (device->m_pItem && device->m_bAllowTake && device->m_pItem->m_nFoodId == food && !HoldsCookedFoodBack()) {
        m_Player.Click(At(*device), "take the cooked " + FoodName(food));
        m_Player.Click(ItemBoxOf(plate), "put it on " + plateName);
        return true;
      }
    }
    if (const CIngredientSlot* spawner = m_Level.FindSlotByFood(food); spawner && spawner->m_bUserControlled) {
      if (spawner->m_bAutoPlace) {
        // An auto-placing spawner needs only one click and no separate drop onto the plate.
        m_Player.Click(At(*spawner), "put " + FoodName(food) + " on the first empty plate");
      } else {
        m_Player.Click(At(*spawner), "take " + FoodName(food));
        m_Player.Click(ItemBoxOf(plate), "put it on " + plateName);
      }
      return true;
    }
    // When neither a device nor a spawner holds the food, the player tries to start cooking it.
    return TryStartCooking(food);
  }
  size_t PlateIndex(const CDishSlot& plate) const {
    const std::vector<CDishSlot*>& plates = m_Level.GetDishSlots();
    return size_t(std::find(plates.begin(), plates.end(), &plate) - plates.begin());
  }

  // A raw food that a free device turns into the food; nothing while one cooks already.
  bool TryStartCooking(int32_t food) {
    for (const CFoodTransformator* device : m_Level.GetDevices()) {
      // If a device already holds a food that will become this one, nothing starts, so the same
      // food is never cooked twice at once.
      if (device->m_pItem && Becomes(device->m_pItem->m_nFoodId, device->m_nDeviceId, food)) return false;
    }
    for (const CFoodTransformator* device : m_Level.GetDevices()) {
      if (device->m_pItem) continue;
      for (const CIngredientSlot* spawner : m_Level.GetLevelSpawners()) {
        // The first empty device is paired with the first player-controlled spawner whose food
        // that device turns into the target.
        if (!spawner->m_bUserControlled || !Becomes(spawner->GetFoodId(), device->m_nDeviceId, food)) continue;
        if (spawner->m_bAutoPlace) {
          m_Player.Click(At(*spawner), "put " + FoodName(spawner->GetFoodId()) + " on a free device");
        } else {
          m_Player.Click(At(*spawner), "take " + FoodName(spawner->GetFoodId()));
          m_Player.Click(At(*device), "put it on " + std::string(device->m_szName.GetText()));
        }
        return true;
      }
    }
    return false;
  }
  bool Becomes(int32_t raw, int32_t device, int32_t food) const {
    const SStageEntry* stage = m_Data.GetStage(raw, device);
    // A single stage must yield the food; chains of several stages are not followed.
    return stage && stage->m_nResultId == food;
  }

  CScriptedPlayer& m_Player;
  CKitchenPlayer::SSight& m_Sight;
  const CLevelData& m_Level;
  const CGameData& m_Data;
};

void LookAtKitchen(CScriptedPlayer& player, CKitchenPlayer::SSight& sight) {
  const CContext* context = CContext::Get();
  // No look happens before a level is loaded, or while the context lacks level or game data.
  if (!context || !context->m_pLevelData || !context->m_pGameData || !context->m_pLevelData->IsLoaded()) return;
  CKitchenLook(player, sight, *context->m_pLevelData, *context->m_pGameData).Act();
}

float DayClock() {
  const CContext* context = CContext::Get();
  // The clock reads 0 when there is no context or no stats.
  return context && context->m_pStats ? context->m_pStats->GetClock() : 0.0f;
}

}  // namespace

// The lambda captures this, so it reads the same m_Sight on every look and keeps the lapse flags
// across looks.
CKitchenPlayer::CKitchenPlayer(uint32_t seed, int frameLimit, SKitchenLapses lapses)
    : m_Sight{.m_Lapses = lapses},
      m_Player(
          seed, frameLimit, [this](CScriptedPlayer& player) { LookAtKitchen(player, m_Sight); }, DayClock) {}
