#pragma once

#include "Src/Game/PN_Slot.h"

namespace Pannato {

class CSpriteLayoutObj;
class ICounterCustomer;

// Where a served customer leaves its money and tip: a coin that spins twice every six
// seconds while money waits. Nothing can be put on it.
class CMoneySlot : public CSlot {
 public:
  static constexpr float kCoinRestTime = 8.0f;

  using CSlot::CSlot;
  // Takes the coin's node out of the scene.
  ~CMoneySlot() override;

  // A put here is a programming error: asserted and refused.
  bool Put(ITakeable* item) override;

  // The coin's hidden node, in the group.
  void SetCoinNode(CSpriteLayoutObj* node, const char* group);
  // While the coin is shown and animated: its animation runs during the last 2 of every
  // 12 units of the slot's time, which grows by 2 units a second.
  void UpdateCoin(float dt);
  // No money, no tip, the coin hidden and at rest.
  void Reset();

  CSpriteLayoutObj* GetCoinNode() const { return m_pCoin; }

  float m_fMoney = 0.0f;
  float m_fTip = 0.0f;
  float m_fCoinTime = kCoinRestTime;

 private:
  void RefreshCoin();

  CSpriteLayoutObj* m_pCoin = nullptr;
};

// A place at the counter where one customer stands, with the money slot its customer pays
// into. Nothing can be put on it.
class CCustomerSlot : public CSlot {
 public:
  using CSlot::CSlot;

  ICounterCustomer* m_pCustomer = nullptr;  // null while free
  CMoneySlot* m_pMoneySlot = nullptr;
};

}  // namespace Pannato
