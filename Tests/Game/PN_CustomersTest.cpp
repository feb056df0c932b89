/*
 * Tests for customers and their manager: when customers arrive, how they queue for the three
 * places, how they walk in and out, what serving pays, how patience and mood work, the request
 * bubble, and when the day ends. Each test builds a sequence string from CustomerKit's Customer
 * and Request pieces, loads it through the CCustomerTest fixture, then advances time with Run or
 * by calling Update directly. Many tests set fields such as m_fPatience or m_fLeaveMarker by hand
 * to force a state at once. The fixture's sound logs, day record, scene groups and money slots are
 * shared state that the tests read, so sound logs are cleared before the steps they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Gui/PN_Timer.h"
#include "Tests/Game/CustomerKit.h"

using namespace Pannato;
using CustomerKit::Customer;
using CustomerKit::Request;

namespace {

// Indices into the fixture's m_aSounds; each entry's m_Log records the Play and Stop calls made on
// that sound.
const int32_t kOrderSound = 10;
const int32_t kServeDrinkSound = 28;
const int32_t kServeBurgerSound = 30;
const int32_t kFreeFoodSound = 56;

float Bob(float t) { return -0.02f - std::sin(12.0f * t) * 0.02f; }

// Counts the events of the end of a day.
class CDayDoneCounter : public Kestrom::IEventHandler {
 public:
  // Returns kKeepDelivering so that counting does not stop other handlers from getting the same
  // event.
  int HandleEvent(const Kestrom::SEvent&) override {
    ++m_nCount;
    return kKeepDelivering;
  }
  // Only day-done events reach HandleEvent, so m_nCount counts exactly those.
  bool AcceptsType(int32_t type) override { return type == CCustomerManager::kDayDoneEvent; }
  int m_nCount = 0;
};

class CustomersTest : public CCustomerTest {
 protected:
  // Indexes the level's customers in sequence order, not in the order they appear at the counter.
  CCustomer& At(size_t index) { return *m_Level.GetCustomers()[index]; }
  CCustomerSlot& Slot(size_t index) { return *m_Level.GetCustomerSlots()[index]; }
  // The manager's list of customers on screen; the tests show it in arrival order until a removal
  // moves its last entry forward.
  const std::vector<CCustomer*>& Present() { return m_pManager->GetPresentCustomers(); }
  // A sequence of that many customers a second apart, each asking for a Cola.
  static std::string Colas(int count, float exitTime) {
    std::string sequence;
    // A first number of 1 makes each customer come one second after the one before, and the first
    // one comes at once.
    for (int i = 0; i < count; ++i) sequence += Customer(1, exitTime, Request("Cola"));
    return sequence;
  }
  // Zeroing a place's money is what frees that place for a queued customer; an empty place that
  // still holds money stays blocked.
  void Collect(size_t place) { Slot(place).m_pMoneySlot->m_fMoney = 0.0f; }
};

TEST_F(CustomersTest, ArrivalsComeAtTheirTimesTheFirstToTheMiddlePlace) {
  Load(Customer(5, 100, Request("Cola")) + Customer(10, 100, Request("Cola")) + Customer(10, 100, Request("Cola")));
  EXPECT_FLOAT_EQ(m_pManager->GetNextArrivalTime(), 3.5f);
  // Expected arrival times: the first customer comes 1.5 s before its listed 5, and each later one
  // comes its listed 10 after the previous one (5 - 1.5 = 3.5, then 13.5 and 23.5).
  const float kArrivals[] = {3.5f, 13.5f, 23.5f};
  std::set<CCustomerSlot*> taken;
  for (size_t i = 0; i < 3; ++i) {
    // Stops one step before the arrival, measured from the fixture's clock, so the next single
    // step must cross it.
    Run(kArrivals[i] - kStep - m_fClock);
    EXPECT_EQ(Present().size(), i) << "before " << kArrivals[i];
    Run(kStep);
    ASSERT_EQ(Present().size(), i + 1) << "at " << kArrivals[i];
    EXPECT_EQ(Present()[i], &At(i));
    taken.insert(At(i).m_pSlot);
  }
  EXPECT_EQ(At(0).m_pSlot, &Slot(1)) << "the first takes the middle place";
  EXPECT_EQ(taken.size(), 3u) << "later ones take a free place";
  EXPECT_EQ(m_pManager->GetNextIndex(), 3u);
  EXPECT_EQ(m_pManager->GetWaitingCount(), 0u);
}

TEST_F(CustomersTest, WithNoPlaceFreeACustomerQueuesUntilAPlacesMoneyIsCollected) {
  Load(Colas(4, 100));
  Run(4.0f);
  ASSERT_EQ(Present().size(), 3u);
  EXPECT_EQ(m_pManager->GetWaitingCount(), 1u);
  EXPECT_EQ(At(3).m_nState, CCustomer::kStateQueued);
  EXPECT_EQ(At(3).m_bInPlay, 1);

  // The customer standing at place 0, reached through the slot because arrival order does not tell
  // which place each customer took.
  auto& served = static_cast<CCustomer&>(*Slot(0).m_pCustomer);
  ASSERT_TRUE(served.Serve(nullptr, Take("Cola")));
  Run(2.0f);
  EXPECT_EQ(served.m_nState, CCustomer::kStateGone);
  EXPECT_EQ(Slot(0).m_pCustomer, nullptr);
  // The served customer has left, but its place counts as taken until its money is collected.
  EXPECT_EQ(m_pManager->GetWaitingCount(), 1u) << "money still lies on the place";

  Collect(0);
  Run(kStep);
  EXPECT_EQ(m_pManager->GetWaitingCount(), 0u);
  EXPECT_EQ(At(3).m_nState, CCustomer::kStateWalkingIn);
  EXPECT_EQ(At(3).m_pSlot, &Slot(0));
  EXPECT_EQ(Present().back(), &At(3));
}

TEST_F(CustomersTest, ASequenceLongerThanTheArrivalLimitBringsEveryCustomer) {
  Load(Colas(12, 4));
  // Registered only for this test and removed before it ends, because the event system keeps a
  // pointer to this local object.
  CDayDoneCounter done;
  m_Events.AddHandler(&done);
  Run(40.0f);
  EXPECT_EQ(m_pManager->GetNextIndex(), 12u);
  EXPECT_EQ(m_pManager->GetArrivalCount(), 0u);
  // Every customer ends up either served or lost and is counted only once, even though all of them
  // give up because of the short exit time.
  EXPECT_EQ(Record().m_nServed + Record().m_nLost, 12);
  EXPECT_EQ(m_pManager->CountRemaining(), 0);
  EXPECT_GT(done.m_nCount, 0);
  m_Events.RemoveHandler(&done);
}

// B (exit 8) gives up before A (exit 20) though it queued later.
TEST_F(CustomersTest, AQueuedCustomerWhoGivesUpLeavesTheQueueItselfAndIsCountedOnce) {
  // With three Colas taking the places, A arrives at 2.5 s and B at 3.5 s, and both queue.
  Load(Colas(3, 100) + Customer(1, 20, Request("Cola")) + Customer(1, 8, Request("Cola")));
  CCustomer& a = At(3);
  CCustomer& b = At(4);
  Run(3.5f);
  ASSERT_EQ(m_pManager->GetWaitingCount(), 2u);
  // Runs to 7.4 s; after another 0.2 s B must have given up from the queue without ever reaching a
  // place.
  Run(3.9f);
  EXPECT_EQ(b.m_nState, CCustomer::kStateQueued) << "3.9 s of its 4";
  Run(0.2f);
  EXPECT_EQ(b.m_nState, CCustomer::kStateGone);
  EXPECT_EQ(Record().m_nLost, 1);
  EXPECT_EQ(m_pManager->GetWaitingCount(), 1u);
  EXPECT_EQ(a.m_nState, CCustomer::kStateQueued);

  // Patience above any exit time makes this customer leave angry on its next update, leaving no
  // money behind, so A can take the place at once.
  Present()[0]->m_fPatience = 200.0f;  // leaves angry, without money
  Run(2.0f);
  EXPECT_NE(std::find(Present().begin(), Present().end(), &a), Present().end());
  EXPECT_NE(a.m_nState, CCustomer::kStateQueued);
  Run(5.0f);
  EXPECT_EQ(std::find(Present().begin(), Present().end(), &b), Present().end());
  EXPECT_EQ(b.m_nState, CCustomer::kStateGone);
  // B must not be counted again later, once it is out of the queue.
  EXPECT_EQ(Record().m_nLost, 2) << "B once, the angry one once";
}

TEST_F(CustomersTest, TheCustomerMovedIntoARemovedOnesPlaceIsUpdatedInTheSameFrame) {
  Load(Colas(3, 100));
  Run(4.0f);
  ASSERT_EQ(Present().size(), 3u);
  CCustomer* leaving = Present()[0];
  CCustomer* second = Present()[1];
  CCustomer* last = Present()[2];
  // The speed, marker and position are set so that a single update carries this customer past the
  // edge and removes it.
  leaving->SetState(CCustomer::kStateLeaving);
  leaving->m_fSpeed = 2.2f;
  leaving->m_fLeaveMarker = -1.9f;
  leaving->GetModelNode()->m_fX = 1.899f;
  const float secondAlive = second->m_fAliveTime, lastAlive = last->m_fAliveTime;
  // One manager update only: the customer moved into the freed index must still be updated in this
  // frame, so each alive time grows by exactly one kStep.
  m_pManager->UpdateCustomers(kStep);
  ASSERT_EQ(Present().size(), 2u);
  // The last customer fills the removed one's index instead of the list shifting down.
  EXPECT_EQ(Present()[0], last);
  EXPECT_FLOAT_EQ(last->m_fAliveTime, lastAlive + kStep);
  EXPECT_FLOAT_EQ(second->m_fAliveTime, secondAlive + kStep);
}

TEST_F(CustomersTest, ACustomerWalksInFromTheSideItsDrawGivesAndStandsAtItsPlace) {
  const struct {
    bool even;
    float startOffset, speed, leaveSpeed;
  } kCases[] = {{true, 3.0f, -2.0f, 2.2f}, {false, -3.0f, 2.0f, -2.2f}};
  for (const auto& c : kCases) {
    Load(Customer(1, 100, Request("Cola")));
    CCustomer& customer = At(0);
    m_aSounds[kOrderSound].m_Log.clear();
    // Fixes the next random draw, which decides the side to walk in from.
    SeedFirstDraw(c.even);
    Run(kStep);
    const CLayout3DNode& model = *customer.GetModelNode();
    EXPECT_FLOAT_EQ(customer.m_fSpeed, c.speed) << c.even;
    EXPECT_FLOAT_EQ(model.m_fX, Slot(1).m_vPlace.x + c.startOffset + c.speed * kStep) << c.even;
    EXPECT_FLOAT_EQ(model.m_fY, Bob(kStep));
    EXPECT_TRUE(Shown(&model));
    Run(1.5f - kStep);
    EXPECT_EQ(customer.m_nState, CCustomer::kStateWalkingIn) << "1.5 s on the way";
    EXPECT_FLOAT_EQ(model.m_fY, Bob(1.5f));
    Run(kStep);
    EXPECT_EQ(customer.m_nState, CCustomer::kStateWaiting);
    EXPECT_FLOAT_EQ(model.m_fX, Slot(1).m_vPlace.x);
    // When it reaches its place, the model is moved to the end of the Customers group so it is
    // drawn in front.
    EXPECT_EQ(m_Scene.FindGroup("Customers")->m_Members.GetTail()->m_pValue->m_pValue, &model) << "in front";
    EXPECT_EQ(m_aSounds[kOrderSound].m_Log, std::vector<std::string>{"Play"});

    // The leaving direction is drawn again when leaving starts, so the seed is set a second time.
    SeedFirstDraw(c.even);  // the leaving direction: even to the right
    customer.SetState(CCustomer::kStateLeaving);
    customer.Update(kStep);
    EXPECT_FLOAT_EQ(customer.m_fSpeed, c.leaveSpeed) << c.even;
    float lastX = model.m_fX;
    // Keeps the last position before the state changes, to show that the customer turns Gone on
    // the first step that takes |x| past 1.9.
    while (customer.m_nState == CCustomer::kStateLeaving) {
      lastX = model.m_fX;
      customer.Update(kStep);
    }
    EXPECT_LE(std::fabs(lastX), 1.9f);
    EXPECT_GT(std::fabs(model.m_fX), 1.9f);
    EXPECT_EQ(customer.m_nState, CCustomer::kStateGone);
    EXPECT_FALSE(Shown(&model));
    EXPECT_EQ(customer.m_bInPlay, 0);
  }
}

TEST_F(CustomersTest, MoodFacesAndBarFollowTheShareOfPatienceUsed) {
  Load(Customer(1, 20, Request("Cola")));
  CCustomer& customer = AtCounter(0, 1);
  const Kestrom::SLayoutObject& bar = *Layout("HUD_RequestBubbles")->GetLayout()->Find("root/BubbleBar");
  const struct {
    float r;
    const char* face;
    uint8_t red, green;
  } kCases[] = {{0.0f, "root/Happy", 25, 230},
                {0.2f, "root/Happy", 76, 179},
                {0.5f, "root/Idle", 153, 102},
                {0.7f, "root/Angry", 204, 51},
                {1.0f, "root/Angry", 255, 0}};
  for (const auto& c : kCases) {
    // Patience counts the time used, so r is the used share of the effective exit time.
    customer.m_fPatience = c.r * customer.m_fEffectiveExitTime;
    customer.UpdateMood();
    for (const char* face : {"root/Happy", "root/Idle", "root/Angry"}) {
      EXPECT_EQ(ShowsObject(customer, face), std::string(face) == c.face) << c.r << " " << face;
    }
    const Kestrom::CSpriteData& sprite = customer.GetMoodBar()->GetSpriteData();
    EXPECT_EQ(sprite.GetColour()[0], c.red) << c.r;
    EXPECT_EQ(sprite.GetColour()[1], c.green) << c.r;
    EXPECT_EQ(sprite.GetColour()[2], 0);
    if (c.r == 1.0f) continue;  // an empty bar keeps its last look
    // The bar shrinks to the unused share and keeps its left edge. At r = 0.5 it is half as wide,
    // and its centre lies a quarter of the full width from the left edge.
    EXPECT_FLOAT_EQ(sprite.GetWidth(), bar.m_fWidth * (1.0f - c.r)) << c.r;
    const float left = customer.GetBubbleNode()->m_fX + bar.m_fX - bar.m_fWidth / 2;
    EXPECT_FLOAT_EQ(customer.GetMoodBar()->GetPosition().x, left + (1.0f - c.r) * bar.m_fWidth / 2) << c.r;
  }

  // With 4.9 s of patience left, the model shakes sideways around its place by up to 0.01.
  customer.m_fPatience = customer.m_fEffectiveExitTime - 4.9f;
  customer.Update(kStep);
  EXPECT_FLOAT_EQ(customer.GetModelNode()->m_fX, Slot(1).m_vPlace.x + std::sin(30.0f * customer.m_fAliveTime) * 0.01f)
      << "trembling";
}

TEST_F(CustomersTest, ServingMatchesOneOpenRequestAtItsPrice) {
  SetFoodLevel(0, "Fries", 2);
  Load(Customer(1, 20, Request("Cola") + Request("Fries") + Request("Burger")) +
       Customer(1, 20, Request("Burger", "<Alternative Name=\"Hotdog\"/>") + Request("Burger")));
  CCustomer& foods = At(0);
  foods.Place(&Slot(0));
  EXPECT_FALSE(foods.Serve(nullptr, Take("Cola"))) << "not at the counter";
  EXPECT_FALSE(foods.GetRequests()[0]->m_bDone);
  while (foods.m_nState == CCustomer::kStateWalkingIn) foods.Update(kStep);
  CCustomer& dishes = AtCounter(1, 2);
  m_aSounds[kOrderSound].m_Log.clear();

  const struct {
    CCustomer* customer;
    const char* food;               // or
    std::vector<const char*> dish;  // the plate's foods
    bool taken;
    int32_t doneRequest;  // -1: none
    float money;
    int32_t sound;  // -1: none
  } kCases[] = {
      {&foods, "Meat", {}, false, -1, 0.0f, -1},              // asked for by nobody
      {&foods, "Cola", {}, true, 0, 3.0f, kServeDrinkSound},  // its sound
      {&foods, "Cola", {}, false, -1, 3.0f, -1},              // already done
      {&foods, "Fries", {}, true, 1, 7.0f, -1},               // at its level-2 price
      {&dishes, nullptr, {"Meat"}, true, 0, 4.0f, -1},        // through the alternative
      {&dishes, nullptr, {"Meat"}, false, -1, 4.0f, -1},      // not the second Burger
      {&dishes, nullptr, {"Bun"}, false, -1, 4.0f, -1},       // no dish recognised
      {&dishes, nullptr, {"Bun", "Meat"}, true, 1, 10.0f, kServeBurgerSound},
  };
  for (const auto& c : kCases) {
    const std::string what = c.food ? c.food : c.dish.back();
    CIngredient* food = c.food ? Take(c.food) : nullptr;
    CDish* dish = c.food ? nullptr : &Plate(c.dish);
    // Clears every log, so the check below also proves that no other sound played.
    for (CRecordingSound& sound : m_aSounds) sound.m_Log.clear();
    const bool taken = c.customer->Serve(dish, food);
    EXPECT_EQ(taken, c.taken) << what;
    EXPECT_FLOAT_EQ(c.customer->m_fMoney, c.money) << what;
    for (int32_t id = 0; id < kEffectSoundCount; ++id) {
      if (id == c.sound) {
        EXPECT_EQ(m_aSounds[id].m_Log, std::vector<std::string>{"Play"}) << what;
      } else {
        EXPECT_TRUE(m_aSounds[id].m_Log.empty()) << what << " sound " << id;
      }
    }
    if (c.doneRequest < 0) continue;
    const CRequest& request = *c.customer->GetRequests()[size_t(c.doneRequest)];
    EXPECT_TRUE(request.m_bDone) << what;
    EXPECT_FALSE(Shown(request.m_pIcon)) << what;
    EXPECT_TRUE(Shown(c.customer->GetGlowNode())) << what;
    EXPECT_FLOAT_EQ(c.customer->m_fGlowIntensity, 1.0f);
  }
  EXPECT_EQ(foods.m_nServed, 2);
  EXPECT_EQ(foods.m_nState, CCustomer::kStateWaiting) << "the Burger is still open";
  // Serving its last open request sends the customer away, and its money goes to its place, place
  // 2.
  EXPECT_EQ(dishes.m_nState, CCustomer::kStateLeaving) << "all served";
  EXPECT_EQ(Record().m_nServed, 1);
  EXPECT_FLOAT_EQ(Slot(2).m_pMoneySlot->m_fMoney, 10.0f);
  EXPECT_EQ(m_Stats.GetAchievementProgress(9)->m_nBestCount, 1) << "the Cola is a drink";
  EXPECT_EQ(m_Stats.GetAchievementProgress(10)->m_nBestCount, 1) << "the Fries are cooked; the alternative counts not";
}

// The Hotdog (Meat) is the start of the Meal (Meat, Fries, Cola): a Hotdog with Fries is
// neither dish any more.
TEST_F(CustomersTest, ADishOnItsWayToALargerRecipeIsServedAsNeither) {
  Load(Customer(1, 20, Request("Hotdog") + Request("Meal")));
  CCustomer& customer = AtCounter(0, 0);
  const struct {
    std::vector<const char*> dish;
    bool taken;
    float money;
  } kCases[] = {
      {{"Meat", "Fries"}, false, 0.0f},
      {{"Meat"}, true, 4.0f},
      {{"Meat", "Fries"}, false, 4.0f},
      {{"Meat", "Fries", "Cola"}, true, 13.0f},
  };
  for (const auto& c : kCases) {
    CDish& dish = Plate(c.dish);
    EXPECT_EQ(dish.IsRecognised(), c.taken) << c.dish.size();
    EXPECT_EQ(customer.Serve(&dish, nullptr), c.taken) << c.dish.size();
    EXPECT_FLOAT_EQ(customer.m_fMoney, c.money) << c.dish.size();
  }
}

TEST_F(CustomersTest, EachMatchSetsThePatienceBackByAThirdOfTheExitTimeNeverBelowZero) {
  Load(Customer(1, 20, Request("Cola") + Request("Cola") + Request("Cola")));
  CCustomer& customer = AtCounter(0, 0);
  // Starting from 10, each match lowers patience to 4, a setback of 6 here; from 5 it would reach
  // -1 and is held at 0.
  const float kCases[][2] = {{10.0f, 4.0f}, {5.0f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : kCases) {
    customer.m_fPatience = c[0];
    ASSERT_TRUE(customer.Serve(nullptr, Take("Cola")));
    EXPECT_FLOAT_EQ(customer.m_fPatience, c[1]) << c[0];
  }
}

TEST_F(CustomersTest, AFreeFoodBuysPatienceAtThePlayersCostAndSatisfiesNothing) {
  SetFoodLevel(0, "Nuts", 2);
  Load(Customer(1, 20, Request("Nuts"), 5.0f));
  CCustomer& customer = AtCounter(0, 0);
  customer.m_fPatience = 10.0f;
  CIngredient* nuts = Take("Nuts");
  // Marking the sound as already playing shows that serving stops it and then plays it again.
  m_aSounds[kFreeFoodSound].m_bPlaying = true;
  EXPECT_TRUE(customer.AcceptsItem(*nuts));
  ASSERT_TRUE(customer.Serve(nullptr, nuts));
  // Giving the food away takes 0.6 times 5 = 3 off the used patience. The food fills no request
  // and earns nothing, and its price is charged to the day.
  EXPECT_FLOAT_EQ(customer.m_fPatience, 10.0f - 0.6f * 5.0f);
  EXPECT_FALSE(customer.GetRequests()[0]->m_bDone) << "even asked for";
  EXPECT_EQ(customer.m_nServed, 0);
  EXPECT_FLOAT_EQ(customer.m_fMoney, 0.0f);
  EXPECT_FLOAT_EQ(Record().m_fSpent, 5.0f) << "its level-2 price";
  EXPECT_EQ(m_aSounds[kFreeFoodSound].m_Log, (std::vector<std::string>{"Stop", "Play"}));
  const CFlyingScoresNode::SSlot& score = m_Scores.GetSlot(0);
  EXPECT_TRUE(score.m_bActive);
  EXPECT_STREQ(score.m_pText, "- ");
  EXPECT_EQ(score.m_nValue, 5);
  EXPECT_FLOAT_EQ(score.m_fTextSize, 30.0f);
  // The flying score shows the cost in a half-transparent dark red, starting at the food's node.
  EXPECT_EQ(std::vector<uint8_t>(score.m_aColor, score.m_aColor + 4), (std::vector<uint8_t>{128, 0, 0, 128}));
  EXPECT_FLOAT_EQ(score.m_Start.x, nuts->m_pNode->GetPosition().x);

  customer.m_fPatience = 1.0f;
  customer.Serve(nullptr, Take("Nuts"));
  EXPECT_FLOAT_EQ(customer.m_fPatience, 0.0f) << "never below 0";
}

TEST_F(CustomersTest, TheTipIsTheShareOfTheTipTimeLeftWhenTheLastItemCame) {
  const struct {
    float patience;
    bool servedAll;
    float money, tip;
    const char* what;
  } kCases[] = {
      {0.0f, true, 5.0f, 5.0f, "at once: the whole money"},
      {1.0f, true, 5.0f, 3.75f, "after a quarter of the tip time"},
      {4.5f, true, 5.0f, 0.0f, "after the tip time"},
      {0.0f, false, 3.0f, 0.0f, "angry, with what it got"},
  };
  for (const auto& c : kCases) {
    Load(Customer(1, 20, Request("Cola") + Request("Meat")));
    CCustomer& customer = AtCounter(0, 0);
    customer.m_fPatience = c.patience;
    customer.Serve(nullptr, Take("Cola"));
    if (c.servedAll) {
      // Serving the Cola moved patience back, so it is set again before the last item is served.
      customer.m_fPatience = c.patience;
      customer.Serve(nullptr, Take("Meat"));
    } else {
      // Patience well past the exit time makes the next update send the customer away angry,
      // holding only the Cola's 3.
      customer.m_fPatience = 30.0f;
      customer.Update(kStep);
      EXPECT_EQ(Record().m_nLost, 1) << c.what;
    }
    EXPECT_EQ(customer.m_nState, CCustomer::kStateLeaving) << c.what;
    const CMoneySlot& money = *Slot(0).m_pMoneySlot;
    EXPECT_FLOAT_EQ(money.m_fMoney, c.money) << c.what;
    EXPECT_FLOAT_EQ(money.m_fTip, c.tip) << c.what;
    EXPECT_TRUE(Shown(money.GetCoinNode())) << c.what;
  }
  Load(Customer(1, 20, Request("Cola")));
  CCustomer& unserved = AtCounter(0, 0);
  unserved.m_fPatience = 30.0f;
  unserved.Update(kStep);
  EXPECT_FLOAT_EQ(Slot(0).m_pMoneySlot->m_fMoney, 0.0f) << "nothing got, nothing left";
  EXPECT_FALSE(Shown(Slot(0).m_pMoneySlot->GetCoinNode()));
}

// Four and more spread as three do, centred on the anchor.
TEST_F(CustomersTest, TheRequestIconsStandAtTheBubblesAnchorSpreadByTheirCount) {
  const Kestrom::SLayoutObject& anchor = *Layout("HUD_RequestBubbles")->GetLayout()->Find("root/dummy1");
  const struct {
    int count;
    std::vector<float> shifts;
  } kCases[] = {{1, {0.0f}}, {2, {-0.14f, 0.14f}}, {3, {-0.24f, 0.0f, 0.24f}}, {4, {-0.36f, -0.12f, 0.12f, 0.36f}}};
  for (const auto& c : kCases) {
    std::string requests;
    for (int i = 0; i < c.count; ++i) requests += Request("Cola");
    Load(Customer(1, 20, requests));
    CCustomer& customer = AtCounter(0, 2);
    const CLayout3DNode& bubble = *customer.GetBubbleNode();
    EXPECT_FLOAT_EQ(bubble.m_fX, customer.GetModelNode()->m_fX);
    // The bubble follows the model, 0.55 above it.
    EXPECT_FLOAT_EQ(bubble.m_fY, customer.GetModelNode()->m_fY + 0.55f);
    for (int i = 0; i < c.count; ++i) {
      const CLayout3DNode& icon = *customer.GetRequests()[size_t(i)]->m_pIcon;
      EXPECT_NEAR(icon.m_fX, bubble.m_fX + anchor.m_fX + c.shifts[size_t(i)], 1e-5f) << c.count << " icon " << i;
      EXPECT_FLOAT_EQ(icon.m_fY, bubble.m_fY + anchor.m_fY);
    }
  }
}

TEST_F(CustomersTest, TheBubbleAppearsInThreeStagesThenTheRequestsAndTheBar) {
  Load(Customer(1, 20, Request("Cola")));
  CCustomer& customer = AtCounter(0, 0);
  customer.SetState(CCustomer::kStateWaiting);
  const CLayout3DNode& bubble = *customer.GetBubbleNode();
  auto stages = [&] {
    std::vector<bool> shown;
    for (const char* stage : {"root/Bubble1", "root/Bubble2", "root/Bubble3"}) {
      shown.push_back(bubble.IsObjectVisible(uint32_t(bubble.GetLayoutData()->Find(stage)->m_nIndex)));
    }
    return shown;
  };
  EXPECT_EQ(stages(), (std::vector<bool>{false, false, false}));
  const struct {
    float until;
    std::vector<bool> stages;
    bool requests;
  } kSteps[] = {{0.149f, {false, false, false}, false},
                {0.151f, {true, false, false}, false},
                {0.301f, {true, true, false}, false},
                {0.499f, {true, true, false}, false},
                {0.501f, {true, true, true}, true}};
  float time = 0.0f;
  for (const auto& step : kSteps) {
    // Passes only the time since the previous case, so the bubble's timer adds up to each case's
    // until. The stages show at 0.15, 0.3 and 0.5 s, and the requests and bar show with the last
    // stage.
    customer.UpdateBubbleAppear(step.until - time);
    time = step.until;
    EXPECT_EQ(stages(), step.stages) << time;
    EXPECT_EQ(Shown(customer.GetRequests()[0]->m_pIcon), step.requests) << time;
    EXPECT_EQ(Shown(customer.GetMoodBar()), step.requests) << time;
  }
}

TEST_F(CustomersTest, TheDayEndsOnlyWithTheSequenceDoneNobodyPresentOrQueuedAndNoMoneyLeft) {
  Load(Colas(4, 100));
  CDayDoneCounter done;
  m_Events.AddHandler(&done);
  Run(4.0f);
  ASSERT_EQ(m_pManager->GetWaitingCount(), 1u);
  // Deactivating the three present customers leaves only the queued fourth one to keep the day
  // open.
  for (CCustomer* customer : Present()) customer->Deactivate();
  Run(kStep);
  EXPECT_EQ(done.m_nCount, 0) << "one is still queued";
  // After one step, the queued customer has walked in and is first in the list.
  CCustomer& last = *Present().at(0);
  Run(2.0f);
  ASSERT_TRUE(last.Serve(nullptr, Take("Cola")));
  Run(2.0f);
  EXPECT_TRUE(Present().empty());
  EXPECT_EQ(done.m_nCount, 0) << "money lies on a place";
  // Only once the money of every place is collected does the next step send the day-done event,
  // and it sends it exactly once.
  for (size_t place = 0; place < 3; ++place) Collect(place);
  Run(kStep);
  EXPECT_EQ(done.m_nCount, 1);
  m_Events.RemoveHandler(&done);
}

TEST_F(CustomersTest, SendingAllAwayCountsThoseAtTheCounterLost) {
  // The third customer arrives at 4.5 s and is still walking in at 5 s.
  Load(Customer(1, 100, Request("Cola")) + Customer(1, 100, Request("Cola")) + Customer(4, 100, Request("Fries")));
  Run(5.0f);
  ASSERT_EQ(Present().size(), 3u);
  EXPECT_EQ(m_pManager->FindCustomerWithRequest(Food("Cola"), CRequest::kFood), &At(0));
  EXPECT_EQ(m_pManager->FindCustomerWithRequest(Food("Fries"), CRequest::kFood), &At(2)) << "walking in";
  EXPECT_EQ(m_pManager->FindCustomerWithRequest(Food("Fries"), CRequest::kDish), nullptr) << "another kind";
  EXPECT_EQ(At(2).m_nState, CCustomer::kStateWalkingIn);
  EXPECT_EQ(m_pManager->CountRemaining(), 3);
  m_pManager->SendAllAway();
  // Only the two customers at the counter count as lost; the one still walking in does not.
  EXPECT_EQ(Record().m_nLost, 2) << "the one walking in is not";
  EXPECT_EQ(m_pManager->CountRemaining(), 1);
  for (CCustomer* customer : Present()) {
    EXPECT_EQ(customer->m_nState, CCustomer::kStateLeaving);
    EXPECT_FALSE(Shown(customer->GetBubbleNode()));
  }
  EXPECT_EQ(m_pManager->FindCustomerWithRequest(Food("Cola"), CRequest::kFood), nullptr) << "leaving";
}

TEST_F(CustomersTest, ResettingTheDayEmptiesTheCounterAndThePlacesMoney) {
  Load(Customer(4, 100, Request("Cola")) + Customer(1, 100, Request("Cola")));
  Run(6.0f);
  ASSERT_EQ(Present().size(), 2u);
  ASSERT_TRUE(Present()[0]->Serve(nullptr, Take("Cola")));
  // Set away from 8 so that the check below shows ResetDay restores it.
  Slot(1).m_pMoneySlot->m_fCoinTime = 3.0f;
  m_pManager->ResetDay();
  EXPECT_TRUE(Present().empty());
  EXPECT_EQ(m_pManager->GetNextIndex(), 0u);
  // Back to the first arrival time: 4 − 1.5 = 2.5.
  EXPECT_FLOAT_EQ(m_pManager->GetNextArrivalTime(), 2.5f);
  EXPECT_FALSE(m_pManager->IsWalkingIn());
  for (size_t place = 0; place < 3; ++place) {
    const CMoneySlot& money = *Slot(place).m_pMoneySlot;
    EXPECT_EQ(Slot(place).m_pCustomer, nullptr);
    EXPECT_FLOAT_EQ(money.m_fMoney, 0.0f);
    EXPECT_FLOAT_EQ(money.m_fCoinTime, 8.0f);
    EXPECT_FALSE(Shown(money.GetCoinNode()));
  }
  EXPECT_EQ(At(0).m_nState, CCustomer::kStateGone);
  EXPECT_FALSE(Shown(At(0).GetModelNode()));
}

TEST_F(CustomersTest, TheManagerTakesEventsOfTypeTwoAndLetsThemGoOn) {
  EXPECT_NE(m_pManager->GetId(), -1) << "registered";
  EXPECT_TRUE(m_pManager->AcceptsType(2));
  EXPECT_FALSE(m_pManager->AcceptsType(4));
  // Besides accepting type 2, the manager must register itself and run a one-second timer aimed at
  // its own id.
  EXPECT_EQ(m_pManager->HandleEvent({}), 3);
  EXPECT_FLOAT_EQ(m_pManager->GetTimer().GetInterval(), 1.0f);
  EXPECT_FLOAT_EQ(m_pManager->GetTimer().GetSpread(), 0.0f);
  EXPECT_TRUE(m_pManager->GetTimer().IsRunning());
  EXPECT_EQ(m_pManager->GetTimer().GetTarget(), uint32_t(m_pManager->GetId()));
}

TEST_F(CustomersTest, LooksAreDrawnDressThenHairFromTheSeed) {
  Load(Customer(1, 100, Request("Cola")));
  const CLayout3DNode& model = *At(0).GetModelNode();
  auto colour = [&](const char* name) {
    return model.GetObjectColor(uint32_t(model.GetLayoutData()->Find(name)->m_nIndex));
  };
  auto hair = [](int32_t index) {
    const uint8_t* bytes = CGameData::GetHairColour(index);
    // Packs the table's four bytes into one colour word, first byte lowest.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
  };
  // Replays one dress draw: red, green and blue, each below 128, in that order, with alpha fixed
  // at 128.
  auto dress = [] {
    const uint32_t red = uint32_t(RandInt() % 128), green = uint32_t(RandInt() % 128);
    return 128u << 24 | red << 16 | green << 8 | uint32_t(RandInt() % 128);
  };
  SeedRandom(7);
  At(0).RandomizeLooks();
  // Reseeding replays the draws RandomizeLooks made: dress, hair, then another dress that is
  // skipped here, then the second hair.
  SeedRandom(7);
  EXPECT_EQ(colour("root/Dress"), dress());
  EXPECT_EQ(colour("root/Hair"), hair(RandInt() % 3));
  dress();
  EXPECT_EQ(colour("root/DressAndHair"), hair(RandInt() % 3)) << "both words: a dress drawn, then a hair";
  for (int shift : {0, 8, 16}) EXPECT_LT((colour("root/Dress") >> shift) & 0xFF, 128u);
}

// After a restart a customer draws its leaving direction again, as on the first day.
TEST_F(CustomersTest, AResetCustomerDrawsItsLeavingDirectionAgain) {
  Load(Customer(1, 100, Request("Cola")));
  CCustomer& customer = AtCounter(0, 1);
  SeedFirstDraw(true);
  customer.SetState(CCustomer::kStateLeaving);
  customer.Update(kStep);
  ASSERT_FLOAT_EQ(customer.m_fSpeed, 2.2f);
  customer.Reset();
  // Reset clears the marker, which makes the next leave draw its direction again instead of
  // keeping the first one.
  EXPECT_FLOAT_EQ(customer.m_fLeaveMarker, 0.0f);
  customer.Place(&Slot(1));
  customer.SetState(CCustomer::kStateLeaving);
  SeedFirstDraw(false);
  customer.Update(kStep);
  EXPECT_FLOAT_EQ(customer.m_fSpeed, -2.2f);
}

TEST_F(CustomersTest, AnUnloadWithCustomersInEveryStateIsClean) {
  Load(Colas(5, 100));
  Run(3.0f);
  // Leaves customers in several states at once: one leaving, one served with its glow shown,
  // others waiting or queued.
  Present()[0]->SetState(CCustomer::kStateLeaving);
  Present()[1]->Serve(nullptr, Take("Cola"));
  Present()[1]->SetGlowVisible(true);
  ASSERT_EQ(m_pManager->GetWaitingCount(), 1u);
  // After the level unloads and the manager is destroyed, none of the three scene groups may still
  // hold a customer node.
  m_Level.Unload();
  m_pManager.reset();
  EXPECT_EQ(m_Scene.FindGroup("Customers")->m_Members.GetCount(), 0u);
  EXPECT_EQ(m_Scene.FindGroup("CustomerGlow")->m_Members.GetCount(), 0u);
  EXPECT_EQ(m_Scene.FindGroup("CustomerRequests")->m_Members.GetCount(), 0u);
}

}  // namespace
