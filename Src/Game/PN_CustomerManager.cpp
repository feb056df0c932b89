/*
 * Feeds the level's customer sequence into the day. Each frame Update spawns the next customer
 * once the day clock reaches its arrival time, placing it at a free place or in a queue, updates
 * present and queued customers, and walks the head of the queue in when a place is free. Present
 * customers live in an array and queued ones in a list, and each slot points back at the customer
 * standing at it. A day-done event goes out each frame once no customer is present, queued or left
 * in the sequence and no money slot still holds money. ResetDay restarts the index, the arrival
 * time and the queue before a day.
 */
#include "Src/Game/PN_CustomerManager.h"

#include "Framework/App/ksEventManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_Timer.h"

namespace Pannato {

namespace {

const int32_t kAcceptedEventType = 2;
const uint32_t kPresentReserve = 10;

}  // namespace

CCustomerManager::CCustomerManager(Kestrom::CEventManager* events)
    : m_pEvents(events), m_pTimer(std::make_unique<CTimer>(this, 1.0f, 0.0f)) {
  // All mask bits are set; the timer is aimed at this handler's id and started at once.
  m_nMask = uint32_t(-1);
  m_aPresent.reserve(kPresentReserve);
  if (m_pEvents) m_pEvents->AddHandler(this);
  m_pTimer->SetTarget(uint32_t(GetId()));
  m_pTimer->Start();
}

CCustomerManager::~CCustomerManager() {
  if (m_pEvents) m_pEvents->RemoveHandler(this);
}

int CCustomerManager::HandleEvent(const Kestrom::SEvent&) { return kKeepDelivering; }

// Only events of type kAcceptedEventType are taken, and HandleEvent lets each pass on to the other
// handlers.
bool CCustomerManager::AcceptsType(int32_t type) { return type == kAcceptedEventType; }

CCustomer* CCustomerManager::SequenceAt(uint32_t index) {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  // An index past the sequence means no more customers, which IsDayDone and SpawnCustomer rely on.
  if (!level || index >= level->GetCustomers().size()) return nullptr;
  return level->GetCustomers()[index];
}

void CCustomerManager::ResetDay() {
  m_nNextIndex = 0;
  m_fNextArrivalTime = 0.0f;
  for (CCustomer* customer : m_aPresent) {
    // Unhooked from its slot first, since Reset does not clear m_pSlot.
    if (customer->m_pSlot) customer->m_pSlot->m_pCustomer = nullptr;
    customer->Reset();
  }
  if (const CLevelData* level = CContext::Lent(&CContext::m_pLevelData)) {
    for (CCustomerSlot* slot : level->GetCustomerSlots()) {
      if (slot->m_pMoneySlot) slot->m_pMoneySlot->Reset();
    }
  }
  m_aPresent.clear();
  m_Waiting.Clear();
  // With an empty sequence the next arrival time stays 0.
  if (const CCustomer* first = SequenceAt(0)) m_fNextArrivalTime = first->m_fArrivalTime;
  m_bWalkingIn = 0;
}

void CCustomerManager::SendAllAway() {
  SLevelRecord* record = CStats::LentLevelRecord();
  for (const CCustomer* customer : m_aPresent) {
    // Only waiting customers count as lost here; queued customers stay in the queue untouched.
    if (record && customer->m_nState == CCustomer::kStateWaiting) ++record->m_nLost;
  }
  for (CCustomer* customer : m_aPresent) customer->SetState(CCustomer::kStateLeaving);
}

void CCustomerManager::Update(float dt, float dayClock) {
  // At most one customer spawns per frame, even when several arrival times have passed.
  if (m_fNextArrivalTime <= dayClock) SpawnCustomer();
  UpdateCustomers(dt);
  if (IsDayDone() && m_pEvents) {
    Kestrom::SEvent event;
    event.m_nType = kDayDoneEvent;
    m_pEvents->SendEvent(event);
  }
  if (const CLevelData* level = CContext::Lent(&CContext::m_pLevelData)) {
    for (CCustomerSlot* slot : level->GetCustomerSlots()) {
      if (slot->m_pMoneySlot) slot->m_pMoneySlot->UpdateCoin(dt);
    }
  }
  // The queue updates after the present customers, and a queued customer walks in only after both,
  // using this frame's walking-in flag.
  UpdateWaiting(dt);
  WalkInFromQueue();
}

// A queued customer has not come and gone yet, so the day waits for it too.
bool CCustomerManager::IsDayDone() const {
  if (!m_aPresent.empty() || m_Waiting.GetCount() > 0 || SequenceAt(m_nNextIndex)) return false;
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  if (!level) return true;
  for (const CCustomerSlot* slot : level->GetCustomerSlots()) {
    if (slot->m_pMoneySlot && slot->m_pMoneySlot->m_fMoney > 0.0f) return false;
  }
  return true;
}

// A queued customer who gives up leaves the queue itself, wherever it stands.
void CCustomerManager::UpdateWaiting(float dt) {
  for (auto* entry = m_Waiting.GetHead(); entry;) {
    auto* next = entry->m_pNext;
    entry->m_pValue->Update(dt);
    if (entry->m_pValue->m_nState == CCustomer::kStateGone) m_Waiting.Remove(entry);
    entry = next;
  }
}

void CCustomerManager::WalkInFromQueue() {
  if (m_Waiting.GetCount() == 0) return;
  CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  CCustomerSlot* slot = level ? level->GetRandomFreeCustomerSlot() : nullptr;
  // Nothing walks in while the last present customer examined is walking in, so customers come
  // from the queue one at a time.
  if (!slot || m_bWalkingIn) return;
  auto* head = m_Waiting.GetHead();
  CCustomer* customer = head->m_pValue;
  m_Waiting.Remove(head);
  customer->Place(slot);
  m_aPresent.push_back(customer);
}

// The walking-in flag is the last customer's examined: one walking in earlier in the array
// does not hold up the queue.
void CCustomerManager::UpdateCustomers(float dt) {
  for (size_t i = 0; i < m_aPresent.size();) {
    CCustomer* customer = m_aPresent[i];
    customer->Update(dt);
    m_bWalkingIn = customer->m_nState == CCustomer::kStateWalkingIn;
    if (customer->m_nState != CCustomer::kStateGone) {
      ++i;
      continue;
    }
    if (customer->m_pSlot) customer->m_pSlot->m_pCustomer = nullptr;
    // Swap and pop: the last customer fills the hole and is updated at the same index this frame,
    // so the present order is not kept.
    m_aPresent[i] = m_aPresent.back();
    m_aPresent.pop_back();
  }
}

void CCustomerManager::SpawnCustomer() {
  CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  CCustomer* customer = level && m_nArrivalCount < m_nArrivalLimit ? SequenceAt(m_nNextIndex) : nullptr;
  if (!customer) return;
  ++m_nNextIndex;
  if (const CCustomer* next = SequenceAt(m_nNextIndex)) m_fNextArrivalTime = next->m_fArrivalTime;
  const std::vector<CCustomerSlot*>& slots = level->GetCustomerSlots();
  CCustomerSlot* slot = nullptr;
  // The day's first customer takes the middle place: slots[1] of 3, slots[2] of 4.
  if (m_nNextIndex == 1) {
    slot = slots.empty() ? nullptr : slots[slots.size() / 2];
  } else {
    slot = level->GetRandomFreeCustomerSlot();
  }
  if (slot) {
    customer->Place(slot);
    m_aPresent.push_back(customer);
    return;
  }
  // Queued customers are marked in play so that their Update runs UpdateQueued; SetState only
  // records kStateQueued.
  customer->m_bInPlay = 1;
  m_Waiting.PushBack(customer);
  customer->SetState(CCustomer::kStateQueued);
}

int32_t CCustomerManager::CountRemaining() const {
  const CLevelData* level = CContext::Lent(&CContext::m_pLevelData);
  int32_t remaining = level ? int32_t(level->GetCustomers().size()) : 0;
  if (const SLevelRecord* record = CStats::LentLevelRecord()) {
    // Example: 12 customers with 5 served and 2 lost leave 5.
    remaining -= record->m_nServed + record->m_nLost;
  }
  return remaining;
}

CCustomer* CCustomerManager::FindCustomerWithRequest(int32_t itemId, uint8_t kind) const {
  for (CCustomer* customer : m_aPresent) {
    // Only walking-in and waiting customers are searched, and a request matches even when it is
    // already done.
    if (customer->m_nState != CCustomer::kStateWalkingIn && customer->m_nState != CCustomer::kStateWaiting) continue;
    for (const auto& request : customer->GetRequests()) {
      if (request->m_nItemId == itemId && request->m_nKind == kind) return customer;
    }
  }
  return nullptr;
}

}  // namespace Pannato
