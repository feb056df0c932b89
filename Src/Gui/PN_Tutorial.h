#pragma once

#include <cstdint>
#include <span>

#include "Fulcra/Math/Vector4.h"
#include "Src/Gui/PN_Screens.h"

namespace Kestrom {
class CQuickNode;
class CSceneManager;
class CSprite3DNode;
}  // namespace Kestrom

namespace Pannato {

class CContainer;
class CCustomer;
class CCustomerSlot;
class CDishSlot;
class CFoodTransformator;
class CIngredient;
class CIngredientSlot;
class CLevelData;
class CSlot;
class CTextBubble;
class CTrashSlot;

// Teaches the kitchen while a day is served: numbered steps, each with a sentence in the
// context's shared text bubble, often an arrow pointing at what to click, only the pointed-at
// slots answering the pointer, and a condition that leads to the next step or ends the
// sequence. A rule starts a sequence when the kitchen shows what it teaches (the first
// hamburger order, a spawner of a new food, a burned item, an angry customer...). Each step
// has a seen byte in the current profile, so that a sequence runs once per profile. While
// it runs, the game calls Update in place of the managers' updates and PreRender in place
// of its pointer handling, and holds its day clock while HoldsClock says so. The arrow and
// the node drawing the bubble belong to the scene given. Main thread only.
class CTutorial : public ITutorial {
 public:
  static constexpr int32_t kNoStep = -1;
  // The steps that are built. The numbers index the profile's seen bytes, one for each number
  // below STEP_COUNT (kTutorialStepCount of them, a count the save file keeps); the gaps are
  // the steps of lessons that are never entered. A new step takes one of the free numbers
  // (7, 9 to 13, 16 to 19): a number at STEP_COUNT or past it changes the save file.
  enum EStep : int32_t {
    STEP_INTRO = 0,
    STEP_BREAD = 1,
    STEP_MEAT = 2,
    STEP_MEAT_COOKING = 3,
    STEP_MEAT_ON_BREAD = 4,
    STEP_HAMBURGER_TO_CUSTOMER = 5,
    STEP_CUSTOMER_SERVED = 6,
    STEP_SALAD = 8,
    STEP_COLA = 14,
    STEP_HOTDOG_BREAD = 15,
    STEP_KETCHUP = 20,
    STEP_POTATOES = 21,
    STEP_POTATOES_COOKING = 22,
    STEP_FRIES_TO_CUSTOMER = 23,
    STEP_MEAT_BURNED = 24,
    STEP_MONEY = 25,
    STEP_FREE_FOOD = 26,
    STEP_COUNT
  };
  static constexpr float kArrowSize = 0.2f, kArrowLift = 0.2f;
  static constexpr float kAngryPatienceLeft = 5.0f;
  // The items the rules look for: two dishes, then foods.
  enum EItem : int32_t {
    ITEM_HAMBURGER,
    ITEM_HAMBURGER_SALAD,
    ITEM_SALAD,
    ITEM_COLA,
    ITEM_HOTDOG_BREAD,
    ITEM_FRIES,
    ITEM_KETCHUP,
    ITEM_HAM_BURNED,
    ITEM_SAUSAGE_BURNED,
    ITEM_NUTS,
    ITEM_COUNT
  };

  // A row of the step table and its end condition.
  struct SStep;
  struct SCondition;
  // A rule that starts a sequence at its first step while the step that ends the sequence is
  // unseen; the rule is given the id of its item.
  struct SStartRule {
    int32_t m_nStep;
    int32_t m_nSeenStep;
    EItem m_eItem;
    bool (CTutorial::*m_pHolds)(int32_t item) const;
  };
  // The start rules, in the order they are tried.
  static std::span<const SStartRule> StartRules();

  explicit CTutorial(Kestrom::CSceneManager* scene);
  // The arrow and the render node leave the scene.
  ~CTutorial() override;
  CTutorial(const CTutorial&) = delete;
  CTutorial& operator=(const CTutorial&) = delete;

  // The arrow ("TutorialArrow", pointing down) and the render node, hidden in the group
  // "Tutorial", and the ids of the items the rules look for.
  void CreateArrow() override;
  void SetManagers(CCookingManager* cooking, CCustomerManager* customers) override;
  void CheckHints() override;
  void Update(float dt, float clock) override;
  void PreRender() override;
  void Stop() override { SetActive(false); }
  bool IsRunning() const override { return m_bActive; }
  bool HoldsClock() const override { return m_bActive && m_bBlocking; }

  // Enters the step: its bubble, targets, arrow and clock hold; a step of a sequence whose
  // targets are missing ends the sequence with its seen byte set. Fatal for a step that is
  // not built.
  void InitState(int32_t step);
  // Leaves the step: bubble off, its arrow hidden, what it froze running again; only the
  // bubble off for kNoStep. Fatal for a number that is no step.
  void UninitState(int32_t step);
  // Off hides the arrow and the render node and leaves the running step.
  void SetActive(bool on);
  // The profile's seen byte of the step; false (nothing marked) without a profile.
  bool WasSeen(int32_t step) const;
  void MarkSeen(int32_t step);
  // The render node's callbacks: the bubble above the arrow (kept on screen), or step 15's
  // fixed layout with its two arrows.
  void PlaceBubble();
  void PlaceBubbleFixed();

  int32_t GetState() const { return m_nState; }
  // -1 when the catalogue has no such item.
  int32_t GetItemId(EItem item) const { return m_aItems[item]; }
  const char* GetPhrase() const { return m_pPhrase; }
  bool IsPressed() const { return m_bPressed; }
  bool IsReleased() const { return m_bReleased; }
  Kestrom::CSprite3DNode* GetArrow() const { return m_pArrow; }
  Kestrom::CQuickNode* GetRenderNode() const { return m_pRenderNode; }

 private:
  // What a step points at, hovers and follows.
  enum ETarget : int32_t {
    TARGET_NONE,
    TARGET_SPAWNER,
    TARGET_DEVICE,
    TARGET_ITEM,
    TARGET_DISH,
    TARGET_SERVED_SLOT,
    TARGET_SERVED_MONEY,
    TARGET_CUSTOMER_SLOT,
    TARGET_CONTAINER,
    TARGET_BURNED_SOURCE,
    TARGET_TRASH,
    // Every money slot holding money; as a place, the last of them in level order.
    TARGET_MONEY_LEFT,
  };
  // How the customers run during a step.
  enum ECustomers : int32_t {
    CUSTOMERS_FROZEN,
    CUSTOMERS_ALL,
    CUSTOMERS_ALL_CLOCK_STANDS,
    // All until the first customer waits; its bubble appears meanwhile.
    CUSTOMERS_FIRST_BUBBLE,
    // All while the taught customer walks in, then only its bubble.
    CUSTOMERS_TAUGHT_BUBBLE,
    // A customer brought in when none is there; then as CUSTOMERS_TAUGHT_BUBBLE for the first.
    CUSTOMERS_FIRST_ARRIVES,
    CUSTOMERS_NO_ARRIVALS,
  };
  // Whether the cooking runs with the frame time, stands (0) or is not updated at all.
  enum ECooking : int32_t { COOKING_IDLE, COOKING_STANDS, COOKING_RUNS };
  // What of the input that ended a step is used up with it, so that it does not act again.
  enum EUsedUp : int32_t { USED_UP_NOTHING, USED_UP_SPAWNER_PRESS, USED_UP_CLICK };

  // The step's targets; null for none.
  struct STargets {
    CIngredientSlot* m_pSpawner = nullptr;
    CFoodTransformator* m_pDevice = nullptr;
    CIngredient* m_pItem = nullptr;
    CDishSlot* m_pDish = nullptr;
    CCustomerSlot* m_pServedSlot = nullptr;
    CCustomer* m_pCustomer = nullptr;
    CSlot* m_pBurnedSource = nullptr;
    CTrashSlot* m_pTrash = nullptr;
    CContainer* m_pContainer = nullptr;
  };

  static const SStep kSteps[];
  static const SStartRule kStartRules[];
  static const SStep* FindStep(int32_t step);

  // Start rules, each given the id of its rule's item.
  bool DishOrderedAlone(int32_t dish) const;
  bool FoodOrdered(int32_t food) const;
  bool Offered(int32_t food) const;
  bool OfferedWhileCustomerAngry(int32_t food) const;
  bool MoneyLeftAtDayEnd(int32_t) const;
  bool CarryingBurnedItem(int32_t) const;
  void Start(int32_t step);
  bool SomeCustomerWants(int32_t item, uint8_t kind) const;
  bool MoneyLeft() const;
  bool AngryCustomerNearlyGone() const;
  bool CarriesBurnedItem() const;

  // Targets, looked up without changing anything; null for none.
  CIngredientSlot* SpawnerOf(const char* food) const;
  CIngredientSlot* SpawnerOf(int32_t food) const;
  CFoodTransformator* FirstDeviceWithItem() const;
  CDishSlot* FirstDishSlot() const;
  CCustomer* FirstCustomer() const;
  CCustomerSlot* FirstCustomerSlot() const;
  CContainer* ThirdContainer() const;
  // The step's own targets, found now; false when one is missing. A step's finder is given
  // the targets of the step before, which only the money step reads (its customer's place).
  bool FindTargets(int32_t step, STargets& targets) const;
  bool DeviceAndDish(const STargets& before, STargets& targets) const;
  bool CustomerAndDish(const STargets& before, STargets& targets) const;
  bool ServedMoney(const STargets& before, STargets& targets) const;
  bool ColaCustomer(const STargets& before, STargets& targets) const;
  bool FriesCustomer(const STargets& before, STargets& targets) const;
  bool ContainerAndCustomer(const STargets& before, STargets& targets) const;
  bool BurnedItemAndTrash(const STargets& before, STargets& targets) const;
  bool HasTargets(int32_t step) const;
  CSlot* SlotOf(ETarget target) const;
  // False when the target has no place now.
  bool PlaceOfTarget(ETarget target, Vector4& place) const;

  // What steps do beyond their row.
  void UseFixedLayout();
  void HoldPatience();
  void ReleasePatience();

  void RunFrame(float dt, float clock, bool readInput);
  void RunStep(const SStep& step, float dt, float clock);
  void RunCustomers(ECustomers customers, float dt, float clock);
  // The steps' conditions.
  bool FirstCustomerWaitsAlone() const;
  bool SpawnerPressed() const;
  bool WaitOver() const;
  bool DishBuilt() const;
  bool FirstCustomerLeaving() const;
  bool MoneyCollected() const;
  bool ClickRecorded() const;
  bool ColaServed() const;
  bool BurnedItemGone() const;
  bool CarriesFreeFood() const;
  void FinishStep();
  void FollowHand();

  void Hover(CSlot* slot) const;
  void HoverTarget(ETarget target) const;
  void PointArrowAt(const Vector4& place);
  void ShowArrow(bool shown);
  bool IsArrowShown() const;
  bool Carrying() const;
  void SetPhrase(const char* key);
  void SetBubblePlace(float x, float y);
  void StyleBubble(CTextBubble& bubble) const;
  static float CookingTime(const char* food);

  Kestrom::CSceneManager* m_pScene;
  CCookingManager* m_pCooking = nullptr;
  CCustomerManager* m_pCustomers = nullptr;
  Kestrom::CSprite3DNode* m_pArrow = nullptr;
  Kestrom::CQuickNode* m_pRenderNode = nullptr;

  bool m_bActive = false;
  bool m_bPressed = false;
  bool m_bReleased = false;
  bool m_bBlocking = false;
  float m_fTimer = 0.0f;
  float m_fDuration = 0.0f;
  int32_t m_nState = kNoStep;
  const char* m_pPhrase = "";
  Vector4 m_vPointer{0.0f, 0.0f, 0.0f, 0.0f};
  // Where the bubble stands while the arrow is hidden.
  Vector4 m_vBubblePlace{0.0f, 0.0f, 0.0f, 0.0f};

  STargets m_Targets;
  int32_t m_aItems[ITEM_COUNT];
};

}  // namespace Pannato
