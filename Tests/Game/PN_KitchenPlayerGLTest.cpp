#include <gtest/gtest.h>

#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Support/Game/KitchenPlayer.h"
#include "Support/InputEngine.h"
#include "Tests/Game/CookingKit.h"

using namespace Pannato;

namespace {

const float kPlayerStep = 1.0f / 60.0f;
const int kFrameLimit = 60 * 120;

// Notes the customer manager's word that the day has nothing left to do.
class CDayDone : public Kestrom::IEventHandler {
 public:
  int HandleEvent(const Kestrom::SEvent&) override {
    m_bDone = true;
    return kKeepDelivering;
  }
  bool AcceptsType(int32_t type) override { return type == CCustomerManager::kDayDoneEvent; }
  bool m_bDone = false;
};

// The demo's first day with its customers, driven as the game state drives it: the
// window's events reach the framework input, whose cursor becomes the pointer in layout
// space; then the kitchen and the customers, the day clock in the statistics.
struct SPlayedDay {
  SPlayedDay() : kitchen(0), customers(&kitchen.events) {
    kitchen.BindMouseButtons();
    kitchen.events.AddHandler(&done);
    kitchen.stats.ResetLevelRecord();
    customers.SetArrivalLimit(10);
    customers.ResetDay();
  }
  ~SPlayedDay() {
    customers.ResetDay();
    kitchen.events.RemoveHandler(&done);
  }

  void Step(CKitchenPlayer& player) {
    player.Pump();
    kitchen.WindowFrame(kPlayerStep);
    clock += kPlayerStep;
    kitchen.stats.SetClock(clock);
    customers.Update(kPlayerStep, clock);
  }

  SCookingKitchen kitchen;
  CCustomerManager customers;
  CDayDone done;
  float clock = 0.0f;
};

}  // namespace

// Two hamburgers and a cola: buns onto plates and ham onto the grills by a press on their
// spawners, the cooked ham onto the buns, each order to the customer who asked for it, the
// money collected.
TEST(KitchenPlayerGL, ServesTheFirstDemoDayThroughTheWindow) {
  RunWithInput([] {
    SPlayedDay day;
    CKitchenPlayer player(7, kFrameLimit);
    while (!day.done.m_bDone && player.GetFrame() < kFrameLimit) day.Step(player);
    EXPECT_TRUE(day.done.m_bDone) << player.GetLog();
    EXPECT_EQ(day.kitchen.Record().m_nServed, 3) << player.GetLog();
    EXPECT_EQ(day.kitchen.Record().m_nLost, 0);
    EXPECT_EQ(day.kitchen.Record().m_nBurned, 0);
    EXPECT_GE(day.kitchen.player->GetDayMoney(), day.kitchen.level.GetMinimumMoneyToWin());
  });
}
