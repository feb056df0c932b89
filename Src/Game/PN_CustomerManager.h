#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CPtrList.h"

namespace Kestrom {
class CEventManager;
}  // namespace Kestrom

namespace Pannato {

class CCustomer;
class CLevelData;
class CTimer;

// Runs a working day's customers: brings the level's sequence in at its arrival times, to a
// free place at the counter or into the queue while none is free, updates those present and
// those queued, and tells the event manager (event 4) when the day has nothing left to do.
// The level data, statistics, player and sounds come through the context. Main thread only.
class CCustomerManager : public CMemWatch, public Kestrom::IEventHandler {
 public:
  static constexpr int32_t kDayDoneEvent = 4;

  // Registers with the event manager (none: not registered).
  explicit CCustomerManager(Kestrom::CEventManager* events);
  ~CCustomerManager() override;
  CCustomerManager(const CCustomerManager&) = delete;
  CCustomerManager& operator=(const CCustomerManager&) = delete;

  // Takes framework events of type 2 and lets each go on.
  int HandleEvent(const Kestrom::SEvent& event) override;
  bool AcceptsType(int32_t type) override;

  // A new day: nobody present or queued, the places' money cleared, the sequence from its
  // start.
  void ResetDay();
  // The day is over: those at the counter are lost, everyone present leaves.
  void SendAllAway();
  // A frame of the day being served: arrivals, the customers, the end of the day, the
  // coins and the queue.
  void Update(float dt, float dayClock);
  // The present customers alone, without arrivals.
  void UpdateCustomers(float dt);
  void SpawnCustomer();
  // The customers of the sequence neither served nor lost yet.
  int32_t CountRemaining() const;
  // The first present customer walking in or waiting with a request of that item and kind
  // (done or not); null for none.
  CCustomer* FindCustomerWithRequest(int32_t itemId, uint8_t kind) const;

  const std::vector<CCustomer*>& GetPresentCustomers() const { return m_aPresent; }
  uint32_t GetWaitingCount() const { return m_Waiting.GetCount(); }
  uint32_t GetNextIndex() const { return m_nNextIndex; }
  float GetNextArrivalTime() const { return m_fNextArrivalTime; }
  bool IsWalkingIn() const { return m_bWalkingIn != 0; }
  void SetArrivalLimit(uint32_t limit) { m_nArrivalLimit = limit; }
  uint32_t GetArrivalCount() const { return m_nArrivalCount; }
  const CTimer& GetTimer() const { return *m_pTimer; }
  // Set while the tutorial runs; nothing here reads it.
  void SetTutorialFlag(uint8_t on) { m_bTutorial = on; }
  uint8_t GetTutorialFlag() const { return m_bTutorial; }

 private:
  // The sequence's customer at that index; null past its end.
  static CCustomer* SequenceAt(uint32_t index);
  bool IsDayDone() const;
  void UpdateWaiting(float dt);
  void WalkInFromQueue();

  Kestrom::CEventManager* m_pEvents;
  std::unique_ptr<CTimer> m_pTimer;
  // The arrival count never grows, so the limit stops no arrival: the sequence alone
  // bounds the day.
  uint32_t m_nArrivalLimit = 0;
  uint32_t m_nArrivalCount = 0;
  std::vector<CCustomer*> m_aPresent;
  CPtrList<CCustomer> m_Waiting;
  uint32_t m_nNextIndex = 0;
  float m_fNextArrivalTime = 0.0f;
  uint8_t m_bWalkingIn = 0;
  uint8_t m_bTutorial = 0;
};

}  // namespace Pannato
