/*
 * Runs one customer through a day as a small state machine. Place or a queue entry starts it,
 * Update advances the current state each frame, and Serve, reached through the counter interface,
 * marks requests done and pays. Patience drives the mood face, the mood bar's fill and colour, the
 * trembling and the exit, while the bubble progress reveals the order bubble in stages before the
 * request icons show. On the way out UpdateTip writes the money and tip into the place's money
 * slot, the level record counts the customer served or lost, and Deactivate hides everything and
 * marks it gone so its manager drops it.
 */
#include "Src/Game/PN_Customer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Framework/App/ksPtrToMember.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Slot.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

namespace {

const char kCustomersGroup[] = "Customers";
// By mood, from kMoodHappy.
const char* const kFaces[] = {"root/Happy", "root/Idle", "root/Angry"};
// SetMood indexes this table by mood minus kMoodHappy, so the assertion ties its length to the
// range of moods.
static_assert(std::size(kFaces) == CCustomer::kMoodAngry - CCustomer::kMoodHappy + 1);
const char* const kBubbleStages[] = {"root/Bubble1", "root/Bubble2", "root/Bubble3"};
static_assert(std::size(kBubbleStages) == CCustomer::kBubbleStageCount);
// UpdateBubbleAppear shows stage i once the progress passes entry i; at kBubbleSpeed of 2 per
// second that is after 0.15, 0.3 and 0.5 seconds of waiting.
const float kBubbleStageProgress[] = {0.3f, 0.6f, 1.0f};
static_assert(std::size(kBubbleStageProgress) == CCustomer::kBubbleStageCount);

const float kWalkInOffset = 3.0f;
const float kWalkInSpeed = 2.0f;
// Walking at kWalkInSpeed for kWalkInTime covers 2 * 1.5 = 3.0, the same distance as
// kWalkInOffset, so the customer is about at its place when UpdateWalkingIn snaps it there.
const float kWalkInTime = 1.5f;
const float kLeaveSpeed = 2.2f;
// Any nonzero marker tells UpdateLeaving that the leaving direction is already drawn; its sign is
// opposite to the walking direction.
const float kLeaveMarker = 1.9f;
const float kLeaveEdge = 1.9f;
const float kBobBase = -0.02f;
const float kBobHeight = 0.02f;
const float kBobRate = 12.0f;
// UpdateWaiting keeps bobbing the model only while its height is further than this from 0.
const float kSettled = 0.01f;
const float kTrembleTime = 5.0f;
const float kTrembleRate = 30.0f;
const float kTrembleWidth = 0.01f;
const float kGlowTime = 0.06f;
const float kBubbleHeight = 0.55f;
const float kBubbleSpeed = 2.0f;
const float kServedPatienceBack = 0.3f;
const float kLeastMoney = 0.1f;
const int32_t kFrontIndex = 99;
const int32_t kOrderSound = 10;
const int32_t kFreeFoodSound = 56;
const uint8_t kFreeFoodScoreColour[4] = {128, 0, 0, 128};
const float kFreeFoodScoreSize = 30.0f;

void CountLost() {
  if (SLevelRecord* record = CStats::LentLevelRecord()) ++record->m_nLost;
}

void CountServed() {
  if (SLevelRecord* record = CStats::LentLevelRecord()) ++record->m_nServed;
}

// Ranges from -0.04 to 0.0: at time 0 it gives -0.02, and it reaches 0 whenever sin(12 t) is 1.
float Bob(float time) { return kBobBase - std::sin(kBobRate * time) * kBobHeight; }

bool NameHas(const Kestrom::SLayoutObject& object, const char* word) {
  return std::strstr(object.m_szName.GetText(), word) != nullptr;
}

// Packs four bytes into one word with the first byte lowest, e.g. {1, 2, 3, 4} gives 0x04030201.
uint32_t ColourFromBytes(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

// Each node is released from the scene it was added to; the requests themselves are destroyed with
// m_aRequests after this body runs.
CCustomer::~CCustomer() {
  for (const auto& request : m_aRequests) ReleaseNode(m_pScene, request->m_pIcon);
  for (CLayout3DNode* icon : m_aAlternativeIcons) ReleaseNode(m_pScene, icon);
  if (m_pBubble) ReleaseNode(m_pScene, m_pBubble);
  if (m_pModel) ReleaseNode(m_pScene, m_pModel);
  if (m_pGlow) ReleaseNode(m_pScene, m_pGlow);
  if (m_pMoodBar) ReleaseNode(m_pScene, m_pMoodBar);
}

// Adds the times of each bought upgrade: an exit time of 30 with one upgrade adding 5 gives an
// effective exit time of 35. Places bought at level 0 are skipped before any lookup, and without a
// player the read times stand unchanged.
void CCustomer::ComputeTimes(const CLevelData& level) {
  m_fTotalPrice = 0.0f;
  for (const auto& request : m_aRequests) m_fTotalPrice += request->GetPrice();
  m_fEffectiveExitTime = m_fExitTime;
  m_fEffectiveTipTime = m_fTipTime;
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  if (!player) return;
  for (int32_t place = 0; place < kUpgradePlaceCount; ++place) {
    const int32_t bought = player->GetEnvironmentUpgradeLevel(level.GetEnvironment(), place);
    const SEnvironmentUpgrade* upgrade = bought > 0 ? level.GetEnvironmentUpgrade(place, bought) : nullptr;
    if (!upgrade) continue;
    m_fEffectiveExitTime += upgrade->m_fExitTimeAdded;
    m_fEffectiveTipTime += upgrade->m_fTipTimeAdded;
  }
}

// A customer met again after a restart draws its leaving direction anew, as on a first day.
void CCustomer::Reset() {
  m_fAliveTime = m_fWalkTime = m_fLeaveTime = m_fPatience = m_fBubbleProgress = 0.0f;
  m_bInPlay = 0;
  m_nServed = 0;
  m_fTotalPrice = 0.0f;
  HideRequests();
  if (m_pModel) SetNodeShown(*m_pModel, false);
  m_fMoney = 0.0f;
  m_fBob = 0.0f;
  m_fGlowTime = 0.0f;
  m_nState = kStateGone;
  m_bGlow = 0;
  m_bPatienceRunning = 1;
  m_fLeaveMarker = 0.0f;
  if (m_pGlow) SetNodeShown(*m_pGlow, false);
  for (const auto& request : m_aRequests) request->SetDone(0);
  // Runs only when the model has layout data and the mood differs, so repeated resets leave the
  // faces alone.
  if (m_pModel && m_pModel->GetLayoutData() && m_nMood != kMoodHappy) SetMood(kMoodHappy);
}

void CCustomer::SetModelNode(CLayout3DNode* node) {
  m_pModel = node;
  AddHiddenNode(m_pScene, node, kCustomersGroup);
}

void CCustomer::SetBubbleNode(CLayout3DNode* node) {
  m_pBubble = node;
  AddHiddenNode(m_pScene, node, "CustomerRequests");
}

void CCustomer::AddRequest(std::unique_ptr<CRequest> request) {
  if (request->m_pIcon) AddHiddenNode(m_pScene, request->m_pIcon, "CustomerRequests");
  m_aRequests.push_back(std::move(request));
}

void CCustomer::AddAlternativeIcon(CLayout3DNode* node) {
  m_aAlternativeIcons.push_back(node);
  AddHiddenNode(m_pScene, node, "CustomerRequests");
}

// The model draws its objects in their own colours so that the looks drawn show; the mood
// bar, not the bubble, draws the bar.
void CCustomer::CreateNodes() {
  const PtrToMember0::iPtr* callback = PtrToMember0::Create(this, &CCustomer::PostRender);
  m_pGlow = new Kestrom::CQuickNode("customer post render", callback);
  delete callback;
  AddHiddenNode(m_pScene, m_pGlow, "CustomerGlow");
  // PostRender also forces this flag while drawing the glow and restores it afterwards.
  if (m_pModel) m_pModel->m_bOverrideColor = true;
  Kestrom::CLayout2D* bubble = m_pBubble ? m_pBubble->GetLayoutData() : nullptr;
  // The bubble's bar object is only a template: it is hidden, and a separate sprite of the same
  // texture and size is drawn so its fill and colour can follow patience. Without the template no
  // mood bar exists and every mood bar step is skipped.
  m_pBarTemplate = bubble ? bubble->Find("root/BubbleBar") : nullptr;
  if (!m_pBarTemplate) return;
  m_pBubble->SetObjectVisible("root/BubbleBar", false);
  m_pMoodBar = new Kestrom::CSprite3DNode("customer mood bar", m_pBarTemplate->m_pTexture);
  m_pMoodBar->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  m_pMoodBar->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
  m_pMoodBar->GetSpriteData().SetSize(m_pBarTemplate->m_fWidth, m_pBarTemplate->m_fHeight);
  AddHiddenNode(m_pScene, m_pMoodBar, "CustomerRequests");
}

void CCustomer::Place(CCustomerSlot* slot) {
  m_bInPlay = 1;
  slot->m_pCustomer = this;
  m_pSlot = slot;
  // An even draw starts kWalkInOffset right of the place and walks left at -2; an odd draw starts
  // 3 to the left and walks right.
  const bool fromRight = RandInt() % 2 == 0;
  m_fSpeed = fromRight ? -kWalkInSpeed : kWalkInSpeed;
  MoveModel(slot->m_vPlace.x + (fromRight ? kWalkInOffset : -kWalkInOffset), 0.0f);
  if (m_pModel) m_pModel->m_fZ = 0.0f;
  if (m_pModel) SetNodeShown(*m_pModel, true);
  // Index 0, the one StartLeaving uses to put the model behind the others; SetState raises it to
  // kFrontIndex on arrival.
  SetModelIndex(0);
  RandomizeLooks();
  m_nState = kStateWalkingIn;
}

// Sets up what a state needs on entry, then stores the state; other states, kStateQueued and
// kStateGone among them, only take the value.
void CCustomer::SetState(int32_t state) {
  switch (state) {
    case kStateWalkingIn:
      SetModelIndex(0);
      RandomizeLooks();
      break;
    case kStateWaiting:
      // Waiting shows the bubble at once but hides its stage parts and the request icons, so
      // UpdateBubbleAppear can reveal them from progress 0.
      m_fBubbleProgress = 0.0f;
      ShowRequests(true);
      for (const auto& request : m_aRequests) {
        if (request->m_pIcon) SetNodeShown(*request->m_pIcon, false);
      }
      for (int32_t stage = 0; stage < kBubbleStageCount; ++stage) {
        m_aBubbleParts[stage] = 0;
        if (m_pBubble) m_pBubble->SetObjectVisible(kBubbleStages[stage], false);
      }
      SetModelIndex(kFrontIndex);
      PlayGameSound(kOrderSound);
      break;
    case kStateLeaving:
      HideRequests();
      SetModelIndex(0);
      break;
    default:
      break;
  }
  m_nState = state;
}

void CCustomer::Update(float dt) {
  // A customer neither placed nor queued does nothing, and its screen position is not updated
  // either.
  if (!m_bInPlay) return;
  m_fAliveTime += dt;
  if (m_bGlow) {
    m_fGlowTime += dt;
    // The glow lasts until more than kGlowTime has passed since Serve turned it on.
    if (m_fGlowTime > kGlowTime) {
      SetGlowVisible(false);
      m_fGlowTime = 0.0f;
      m_bGlow = 0;
    }
  }
  switch (m_nState) {
    case kStateQueued:
      UpdateQueued(dt);
      break;
    case kStateWalkingIn:
      UpdateWalkingIn(dt);
      break;
    case kStateWaiting:
      UpdateWaiting(dt);
      break;
    case kStateLeaving:
      UpdateLeaving(dt);
      break;
    default:
      break;
  }
  // Projected after the state has moved the model, so m_vScreen holds this frame's position.
  if (m_pModel) ProjectToScreen(Vector3{m_pModel->m_fX, m_pModel->m_fY, m_pModel->m_fZ}, &m_vScreen);
}

void CCustomer::UpdateQueued(float dt) {
  if (m_bPatienceRunning) m_fPatience += dt;
  // Leaves once less than half the exit time remains, that is after waiting more than half: with
  // an exit time of 40, after 20 seconds in the queue. It never reaches a place, so it counts lost
  // with no tip.
  if (m_fEffectiveExitTime - m_fPatience < m_fEffectiveExitTime * 0.5f) {
    CountLost();
    Deactivate();
  }
}

void CCustomer::UpdateWalkingIn(float dt) {
  m_fWalkTime += dt;
  m_fBob = Bob(m_fWalkTime);
  const float x = m_pModel ? m_pModel->m_fX : 0.0f;
  MoveModel(x + m_fSpeed * dt, m_fBob);
  // Once past kWalkInTime the model is snapped to the place's x, undoing any overshoot of the last
  // step, and waiting begins.
  if (m_fWalkTime <= kWalkInTime) return;
  if (m_pSlot) MoveModel(m_pSlot->m_vPlace.x, m_fBob);
  SetState(kStateWaiting);
}

void CCustomer::UpdateWaiting(float dt) {
  if (m_bPatienceRunning) m_fPatience += dt;
  float y = m_pModel ? m_pModel->m_fY : 0.0f;
  // Bob continues its phase from the walk-in; once the height comes within kSettled of 0 it stops
  // changing, so the customer settles at its standing height.
  if (std::fabs(y) > kSettled) y = m_fBob = Bob(m_fPatience + m_fWalkTime);
  float x = m_pModel ? m_pModel->m_fX : 0.0f;
  // In the last kTrembleTime seconds of patience x is set around the place each frame, swinging up
  // to 0.01 either side at rate 30 by m_fAliveTime.
  if (m_fEffectiveExitTime - m_fPatience < kTrembleTime && m_pSlot) {
    x = m_pSlot->m_vPlace.x + std::sin(kTrembleRate * m_fAliveTime) * kTrembleWidth;
  }
  MoveModel(x, y);
  // Out of patience: money from items already served is still paid with its tip, then the customer
  // counts lost; the return skips the bubble and mood updates.
  if (m_fPatience > m_fEffectiveExitTime) {
    UpdateTip();
    CountLost();
    StartLeaving();
    return;
  }
  UpdateBubbleAppear(dt);
  UpdateMood();
  if (m_pModel) m_pModel->UpdateObjects(dt);
}

void CCustomer::UpdateLeaving(float dt) {
  // A marker near zero means no direction was drawn yet; Reset sets it to 0 but Deactivate does
  // not, so a customer placed again without a reset keeps its earlier direction.
  if (std::fabs(m_fLeaveMarker) < 0.01f) {
    const bool right = RandInt() % 2 == 0;
    m_fSpeed = right ? kLeaveSpeed : -kLeaveSpeed;
    m_fLeaveMarker = right ? -kLeaveMarker : kLeaveMarker;
  }
  m_fLeaveTime += dt;
  m_fBob = Bob(m_fLeaveTime);
  const float x = (m_pModel ? m_pModel->m_fX : 0.0f) + m_fSpeed * dt;
  MoveModel(x, m_fBob);
  // Gone once past kLeaveEdge on either side, wherever its place was.
  if (std::fabs(x) > kLeaveEdge) Deactivate();
}

void CCustomer::StartLeaving() {
  HideRequests();
  SetModelIndex(0);
  m_nState = kStateLeaving;
}

void CCustomer::MoveModel(float x, float y) {
  if (!m_pModel) return;
  m_pModel->m_fX = x;
  m_pModel->m_fY = y;
}

void CCustomer::SetModelIndex(int32_t index) {
  if (m_pScene && m_pModel) m_pScene->SetNodeIndex(index, kCustomersGroup, m_pModel);
}

bool CCustomer::Serve(CDish* dish, CIngredient* food) {
  // Only a waiting customer takes anything, so items handed over while walking in or leaving are
  // refused.
  if (m_nState != kStateWaiting) return false;
  const SFoodDef* def = food ? CContext::FoodDef(food->m_nFoodId) : nullptr;
  // Free foods are tested before any request match, so they never mark a request done or count
  // toward leaving.
  if (def && def->m_bFree) return ServeFreeFood(*food);
  float price = 0.0f;
  // A dish is tried first; the food is matched only when no dish is given.
  CRequest* request = dish ? MatchDish(*dish, price) : food ? MatchFood(*food, price) : nullptr;
  if (!request) return false;
  request->SetDone(1);
  if (request->m_pIcon) SetNodeShown(*request->m_pIcon, false);
  m_fGlowIntensity = 1.0f;
  m_bGlow = 1;
  SetGlowVisible(true);
  ++m_nServed;
  m_fMoney += price;
  bool allDone = true;
  for (const auto& each : m_aRequests) allDone = allDone && each->m_bDone;
  // The tip is taken here from the patience at the last item, before SetPatienceBack below lowers
  // it.
  if (allDone) {
    UpdateTip();
    CountServed();
    StartLeaving();
  }
  // Each served item gives back 30% of the exit time, 12 seconds for an exit time of 40; this also
  // runs after the last item, when the customer is already leaving.
  SetPatienceBack(kServedPatienceBack * m_fEffectiveExitTime);
  return true;
}

// A dish matches by the recipe it was recognised as, which counts with its sound and
// statistics, or silently as one of the request's alternatives.
CRequest* CCustomer::MatchDish(const CDish& dish, float& price) const {
  // Requests are scanned in order, and the first open dish request naming this recipe, directly or
  // among its alternatives, is taken.
  if (!dish.IsRecognised()) return nullptr;
  const int32_t dishId = dish.GetDishId();
  const SDishDef* def = CContext::DishDef(dishId);
  for (const auto& request : m_aRequests) {
    if (request->m_bDone || request->m_nKind != CRequest::kDish) continue;
    const bool own = request->m_nItemId == dishId;
    const std::vector<int32_t>& alternatives = request->m_aAlternatives;
    if (!own && std::find(alternatives.begin(), alternatives.end(), dishId) == alternatives.end()) continue;
    // The price comes from the served recipe's definition, not from the request, and is 0 when the
    // recipe has none.
    price = def ? def->m_fPrice : 0.0f;
    if (own && def) {
      if (def->m_nOnServeSound) PlayGameSound(def->m_nOnServeSound);
      if (CStats* stats = CContext::Lent(&CContext::m_pStats)) {
        stats->CheckCookedServed(dishId, false);
        stats->CheckDishServed(dishId);
      }
    }
    return request.get();
  }
  return nullptr;
}

CRequest* CCustomer::MatchFood(const CIngredient& food, float& price) const {
  for (const auto& request : m_aRequests) {
    // Any request not of the dish kind matches by food id, and the price comes from the request
    // itself.
    if (request->m_bDone || request->m_nKind == CRequest::kDish || request->m_nItemId != food.m_nFoodId) continue;
    price = request->GetPrice();
    const SFoodDef* def = CContext::FoodDef(food.m_nFoodId);
    if (def && def->m_nOnServeSound) PlayGameSound(def->m_nOnServeSound);
    if (CStats* stats = CContext::Lent(&CContext::m_pStats)) {
      stats->CheckDrinkServed(food.m_nFoodId);
      stats->CheckCookedServed(food.m_nFoodId, true);
    }
    return request.get();
  }
  return nullptr;
}

// A free food buys the customer patience at the player's cost and satisfies nothing.
bool CCustomer::ServeFreeFood(const CIngredient& food) {
  const SFoodDef* def = CContext::FoodDef(food.m_nFoodId);
  if (!def) return false;
  // A negative upgrade level counts as 0. The patience given back grows by 0.2 of the tip time per
  // level: a fifth of it at level 0, three fifths at level 2.
  const int32_t level = std::max(CurrentFoodUpgradeLevel(food.m_nFoodId), 0);
  SetPatienceBack((0.2f + 0.2f * float(level)) * m_fEffectiveTipTime);
  // The food's price at that level is shown as a flying negative score at the food's node and
  // taken from the player's money.
  const float price = FoodPriceAtLevel(*def, level);
  CFlyingScoresNode* scores = CContext::Lent(&CContext::m_pFlyingScores);
  if (scores && food.m_pNode) {
    scores->Spawn(food.m_pNode->GetPosition(), kFreeFoodScoreColour, "- ", kFreeFoodScoreSize, int32_t(price));
  }
  if (CPlayer* player = CContext::Lent(&CContext::m_pPlayer)) player->SpendMoney(price);
  PlayGameSound(kFreeFoodSound, true);
  return true;
}

void CCustomer::SetPatienceBack(float seconds) {
  // Clamped to 0..exit time, so a large give-back cannot push patience below 0.
  m_fPatience = Clamp(m_fPatience - seconds, 0.0f, m_fEffectiveExitTime);
}

bool CCustomer::WantsDish(const CDish& dish) const {
  for (const auto& request : m_aRequests) {
    // Unlike MatchDish, only the request's own recipe counts here, not its alternatives.
    if (!request->m_bDone && request->m_nKind == CRequest::kDish && request->m_nItemId == dish.GetDishId()) return true;
  }
  return false;
}

bool CCustomer::AcceptsItem(const CIngredient& item) const {
  const SFoodDef* def = CContext::FoodDef(item.m_nFoodId);
  // Any free food is accepted whatever the requests, as ServeFreeFood takes it.
  if (def && def->m_bFree) return true;
  for (const auto& request : m_aRequests) {
    if (!request->m_bDone && request->m_nKind != CRequest::kDish && request->m_nItemId == item.m_nFoodId) return true;
  }
  return false;
}

void CCustomer::SetGlowVisible(bool on) {
  if (m_pGlow) SetNodeShown(*m_pGlow, on);
}

void CCustomer::HideRequests() { ShowRequests(false); }

void CCustomer::ShowRequests(bool show) {
  // Icons of done requests stay hidden even when shown; the bubble is moved to kBubbleHeight above
  // the model on each call, and the icons and the mood bar follow it.
  m_bRequestsShown = show;
  for (const auto& request : m_aRequests) {
    if (request->m_pIcon) SetNodeShown(*request->m_pIcon, show && !request->m_bDone);
  }
  if (!m_pBubble) return;
  SetNodeShown(*m_pBubble, show);
  if (m_pModel) {
    m_pBubble->m_fX = m_pModel->m_fX;
    m_pBubble->m_fY = m_pModel->m_fY + kBubbleHeight;
    m_pBubble->m_fZ = m_pModel->m_fZ;
  }
  if (!show && m_pMoodBar) SetNodeShown(*m_pMoodBar, false);
  PlaceMoodBar();
  if (show) PlaceRequestIcons();
}

// A customer without times (none read yet) has used all its patience.
float CCustomer::PatienceUsed() const {
  // Example: 10 seconds waited of an exit time of 40 gives 0.25.
  return m_fEffectiveExitTime > 0.0f ? m_fPatience / m_fEffectiveExitTime : 1.0f;
}

void CCustomer::PlaceMoodBar() {
  if (!m_pMoodBar || !m_pBubble) return;
  // The bar stands at the template's offset within the bubble and fills with the patience left,
  // from 1 at arrival to 0 at the exit time.
  m_pMoodBar->SetPosition(
      {m_pBubble->m_fX + m_pBarTemplate->m_fX, m_pBubble->m_fY + m_pBarTemplate->m_fY, m_pBubble->m_fZ, 0.0f});
  SetSpriteFillKeepVisible(*m_pMoodBar, *m_pBarTemplate, 1.0f - PatienceUsed());
}

// Two icons stand 1.4 anchor widths apart; three and more 1.2 widths apart, centred on the
// anchor (three on the second; more would otherwise run off the bubble's right side).
void CCustomer::PlaceRequestIcons() {
  // Without the "root/dummy1" anchor the icons keep their positions. Four icons get shifts of
  // -1.8, -0.6, 0.6 and 1.8 widths, a single icon none; each shift is scaled by the icon's own x
  // scale.
  Kestrom::CLayout2D* layout = m_pBubble->GetLayoutData();
  const Kestrom::SLayoutObject* anchor = layout ? layout->Find("root/dummy1") : nullptr;
  if (!anchor) return;
  const float width = anchor->m_fWidth;
  const size_t count = m_aRequests.size();
  for (size_t i = 0; i < count; ++i) {
    CLayout3DNode* icon = m_aRequests[i]->m_pIcon;
    if (!icon) continue;
    float shift = 0.0f;
    if (count == 2) shift = float(i) * width * 1.4f - width * 0.7f;
    if (count >= 3) shift = (float(i) - float(count - 1) / 2.0f) * width * 1.2f;
    icon->m_fX = m_pBubble->m_fX + anchor->m_fX + shift * icon->m_fScaleX;
    icon->m_fY = m_pBubble->m_fY + anchor->m_fY;
    icon->m_fZ = m_pBubble->m_fZ;
  }
}

void CCustomer::UpdateBubbleAppear(float dt) {
  // Progress outside 0..1 stops the reveal, so after the step that passes 1 the mood bar and icons
  // are not shown again every frame.
  if (m_fBubbleProgress < 0.0f || m_fBubbleProgress > 1.0f) return;
  m_fBubbleProgress += kBubbleSpeed * dt;
  for (int32_t stage = 0; stage < kBubbleStageCount; ++stage) {
    if (m_aBubbleParts[stage] || m_fBubbleProgress <= kBubbleStageProgress[stage]) continue;
    m_aBubbleParts[stage] = 1;
    if (m_pBubble) m_pBubble->SetObjectVisible(kBubbleStages[stage], true);
  }
  if (m_fBubbleProgress <= 1.0f) return;
  if (m_pMoodBar) SetNodeShown(*m_pMoodBar, true);
  ShowRequests(true);
}

// The faces change only at r < 0.33, 0.33 <= r < 0.66 and r > 0.66: r = 0.66 keeps the face.
void CCustomer::UpdateMood() {
  const float r = PatienceUsed();
  PlaceMoodBar();
  if (m_pMoodBar) {
    // At r = 0.5 the bar gets red 153 and green 102; red rises and green falls as patience is
    // used, green reaching 0 at r = 0.9.
    const uint8_t red = uint8_t(std::clamp(int32_t(256.0f * (r + 0.1f)), 0, 255));
    const uint8_t green = uint8_t(std::clamp(int32_t(128.0f * (1.8f - 2.0f * r)), 0, 255));
    m_pMoodBar->GetSpriteData().SetColour(red, green, 0, 255);
  }
  int32_t mood = m_nMood;
  if (r < 0.33f) mood = kMoodHappy;
  if (r >= 0.33f && r < 0.66f) mood = kMoodIdle;
  if (r > 0.66f) mood = kMoodAngry;
  if (mood != m_nMood) SetMood(mood);
}

void CCustomer::SetMood(int32_t mood) {
  m_nMood = mood;
  if (!m_pModel) return;
  for (int32_t face = 0; face < int32_t(std::size(kFaces)); ++face) {
    // Only the face whose index plus kMoodHappy equals the mood is shown; a mood outside 1..3
    // hides all three.
    m_pModel->SetObjectVisible(kFaces[face], face + kMoodHappy == mood);
  }
}

// The tip is what is left of the tip time when the last item came, as a share of the money.
void CCustomer::UpdateTip() {
  // Below kLeastMoney, or without a place or a money slot, nothing is paid. With a tip time of 20
  // and patience of 5 the factor is 0.75, so 10 money leaves a tip of 7.5; patience at or past the
  // tip time gives none. The slot's money is set, not added to.
  if (m_fMoney < kLeastMoney || !m_pSlot || !m_pSlot->m_pMoneySlot) return;
  const float factor = m_fPatience < m_fEffectiveTipTime ? 1.0f - m_fPatience / m_fEffectiveTipTime : 0.0f;
  CMoneySlot& money = *m_pSlot->m_pMoneySlot;
  money.m_fMoney = m_fMoney;
  money.m_fTip = factor * m_fMoney;
  if (money.GetCoinNode()) SetNodeShown(*money.GetCoinNode(), true);
}

// Random draws in a fixed order (dress red, green, blue; then hair) so that a seed gives
// the same looks.
void CCustomer::RandomizeLooks() {
  Kestrom::CLayout2D* layout = m_pModel ? m_pModel->GetLayoutData() : nullptr;
  if (!layout) return;
  // Each dress object gets channels of 0..127 with the top byte fixed at 128; each hair object
  // gets one of the game's hair colours.
  for (uint32_t i = 0; i < m_pModel->GetObjectCount(); ++i) {
    const Kestrom::SLayoutObject& object = *layout->GetObject(i);
    if (NameHas(object, "Dress")) {
      const uint32_t red = uint32_t(RandInt() % 128), green = uint32_t(RandInt() % 128);
      const uint32_t blue = uint32_t(RandInt() % 128);
      m_pModel->SetObjectColor(128u << 24 | red << 16 | green << 8 | blue, i);
    }
    if (NameHas(object, "Hair")) {
      m_pModel->SetObjectColor(ColourFromBytes(CGameData::GetHairColour(RandInt() % CGameData::kHairColourCount)), i);
    }
  }
}

// Unlike Reset, this keeps the mood, patience, money, walk and leave times and leave marker; the
// manager drops the customer once it sees kStateGone.
void CCustomer::Deactivate() {
  m_fAliveTime = 0.0f;
  m_bInPlay = 0;
  if (m_pModel) SetNodeShown(*m_pModel, false);
  HideRequests();
  m_nServed = 0;
  m_nState = kStateGone;
  for (const auto& request : m_aRequests) request->SetDone(0);
}

void CCustomer::PostRender() {
  if (!m_pModel) return;
  // Additive blending with depth off draws the model a second time on top, its alpha set to
  // m_fGlowIntensity; the model's own alpha and colour flag are restored afterwards, and the
  // render states are reset in reverse order.
  BlendOn();
  BlendAdditive();
  DepthWriteOff();
  DepthTestOff();
  const float alpha = m_pModel->m_fAlpha;
  const bool overrideColour = m_pModel->m_bOverrideColor;
  m_pModel->m_fAlpha = m_fGlowIntensity;
  m_pModel->m_bOverrideColor = true;
  m_pModel->Render();
  m_pModel->m_fAlpha = alpha;
  m_pModel->m_bOverrideColor = overrideColour;
  DepthWriteOn();
  DepthTestOn();
  BlendAlpha();
  BlendOff();
}

}  // namespace Pannato
