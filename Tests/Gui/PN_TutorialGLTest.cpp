/*
 * Runs the tutorial in a rendered demo kitchen and checks how its start rules choose a lesson and
 * how clicks and time move each step on. It also checks which steps the profile marks as seen, and
 * when the day clock and customers' patience stand still. Every test body runs inside
 * RunRenderEngine, and STutorialKitchen builds one day's level and offers frames, clicks and
 * waits. The helpers in the anonymous namespace either read pixels of a drawn frame or check that
 * the bubble's rectangle leaves given slots uncovered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_Request.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/TutorialKit.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"

using namespace Pannato;

namespace {

// The demo kitchen's days: hamburgers and a cola; hot dogs; fries; ketchup; nuts.
const int32_t kBurgerDay = 0, kHotdogDay = 1, kFriesDay = 2, kKetchupDay = 4, kNutsDay = 5;

// A point beyond a screen 2 units high, so a click here hits no slot.
const Vector4 kNowhere{5.0f, 5.0f, 0.0f, 0.0f};

// Where step 1 draws: the arrow's shaft a little above its tip (red in its picture), and the
// bubble's fill (the demo HUD's) beside its text. Drawing a frame places the bubble.
struct SFirstStepPixels {
  static constexpr uint32_t kArrowRed = 0xFFDC281Eu;  // 220, 40, 30
  // Packs the HUD's fill bytes as an opaque 0xAARRGGBB value, the same layout as kArrowRed.
  static uint32_t Fill() {
    const uint8_t(&fill)[3] = SHudColours::kBubbleFill;
    return 0xFF000000u | uint32_t(fill[0]) << 16 | uint32_t(fill[1]) << 8 | fill[2];
  }
  explicit SFirstStepPixels(STutorialKitchen& k) {
    // The frame is drawn first, so the bubble position read below is the placed one.
    DrawSceneFrame(k.scene);
    arrowX = k.ArrowPlace().x;
    // A quarter of the arrow's size above its place lies on its shaft.
    arrowY = k.ArrowPlace().y + 0.25f * CTutorial::kArrowSize;
    // Left of the text, clear of the edge pieces that stand 0.05 either side of the edge.
    fillX = k.bubble.m_Position.x - 0.5f * k.bubble.m_fWidth + 0.07f;
    fillY = k.bubble.m_Position.y;
  }
  bool ArrowShows(STutorialKitchen& k) const {
    return ColorsWithin(ScenePixelAt(k.scene, arrowX, arrowY), kArrowRed, 16, false);
  }
  bool FillShows(STutorialKitchen& k) const {
    return ColorsWithin(ScenePixelAt(k.scene, fillX, fillY), Fill(), 8, false);
  }
  float arrowX, arrowY, fillX, fillY;
};

// The bubble leaves the slots in sight, its frame's pieces (0.05 past its edges) included.
void ExpectInSight(const STutorialKitchen& k, const std::vector<const CSlot*>& slots, const std::string& what) {
  const CTextBubble& bubble = k.bubble;
  for (const CSlot* slot : slots) {
    const Vector4 centre = slot->GetNode()->GetPosition();
    const Kestrom::CSpriteData& sprite = slot->GetNode()->GetSpriteData();
    // Two rectangles overlap when their centres are closer on each axis than half their summed
    // sizes, and the 0.05 adds the frame pieces. For example, a bubble 1.0 wide and a sprite 0.4
    // wide clash in x when their centres are under 0.75 apart.
    const bool besideX = std::fabs(centre.x - bubble.m_Position.x) < (bubble.m_fWidth + sprite.GetWidth()) / 2 + 0.05f;
    const bool besideY =
        std::fabs(centre.y - bubble.m_Position.y) < (bubble.m_fHeight + sprite.GetHeight()) / 2 + 0.05f;
    EXPECT_FALSE(besideX && besideY) << what << ": the bubble covers the slot at " << centre.x << ", " << centre.y;
  }
}

// Every device, plate and container of the level.
void ExpectTableInSight(const STutorialKitchen& k, const std::string& what) {
  // Devices, dish slots and containers go into one list, so the bubble is checked against all of
  // them.
  std::vector<const CSlot*> table(k.level.GetDevices().begin(), k.level.GetDevices().end());
  table.insert(table.end(), k.level.GetDishSlots().begin(), k.level.GetDishSlots().end());
  table.insert(table.end(), k.level.GetContainers().begin(), k.level.GetContainers().end());
  ExpectInSight(k, table, what);
}

void ExpectArrowAbove(const STutorialKitchen& k, const Vector4& target) {
  EXPECT_TRUE(k.ArrowShown());
  // The arrow stands straight above its target, raised by kArrowLift.
  EXPECT_FLOAT_EQ(k.ArrowPlace().x, target.x);
  EXPECT_FLOAT_EQ(k.ArrowPlace().y, target.y + CTutorial::kArrowLift);
}

// The ham of the first day, cooked on its grill until it burned, in the hand.
void CarryBurnedHam(STutorialKitchen& k) {
  // The raw ham goes from its crate onto a grill. The device that now holds an item is taken as
  // that grill.
  k.Click(SCookingKitchen::At(k.Spawner("HamRaw")));
  CFoodTransformator* grill = nullptr;
  for (CFoodTransformator* device : k.level.GetDevices()) {
    if (device->m_pItem) grill = device;
  }
  ASSERT_NE(grill, nullptr);
  // The loop stops after at most 200 updates of 0.25 s, which is 50 s. A ham that never burns then
  // fails the asserts below instead of hanging the test.
  for (int i = 0; i < 200 && grill->m_pItem->m_nFoodId != k.Food("HamBurned"); ++i) grill->Update(0.25f);
  k.Click(SCookingKitchen::At(*grill));
  ASSERT_NE(k.manager.GetHandIngredient(), nullptr);
  ASSERT_EQ(k.manager.GetHandIngredient()->m_nFoodId, k.Food("HamBurned"));
}

void AngryCustomer(STutorialKitchen& k, float patienceLeft) {
  k.customers.SpawnCustomer();
  CCustomer& customer = *k.First();
  // With the exit time at 40, a patience of 40 - patienceLeft leaves that many seconds, so 4.9 s
  // left gives a patience of 35.1.
  customer.m_nMood = CCustomer::kMoodAngry;
  customer.m_fEffectiveExitTime = 40.0f;
  customer.m_fPatience = 40.0f - patienceLeft;
}

}  // namespace

TEST(TutorialGL, EachStartRuleBeginsItsFirstStepWithItsPhrase) {
  using Day = STutorialFixture;
  // Each row builds a fresh kitchen for its day, runs its set-up, then one CheckHints, and expects
  // either that step with its phrase or kNoStep. The two angry-customer rows show the free-food
  // rule needs under 5.0 s left: 4.9 starts it and 5.0 does not.
  const struct {
    const char* trigger;
    int32_t day;
    std::function<void(STutorialKitchen&)> setUp;
    int32_t step;
    const char* phrase;
  } cases[] = {
      {"a hamburger order", Day::kHamburger, [](STutorialKitchen& k) { k.customers.SpawnCustomer(); }, 1,
       "TUTORIAL_BREAD"},
      {"a salad spawner", Day::kSalad, nullptr, CTutorial::STEP_SALAD, "TUTORIAL_2_SALAD"},
      {"a cola order", Day::kCola, [](STutorialKitchen& k) { k.customers.SpawnCustomer(); }, CTutorial::STEP_COLA,
       "TUTORIAL_COLA"},
      {"a hot-dog bread spawner", Day::kHotdogBread, nullptr, CTutorial::STEP_HOTDOG_BREAD, "TUTORIAL_3_BREAD"},
      {"a fries spawner", Day::kFries, nullptr, CTutorial::STEP_POTATOES, "TUTORIAL_4_POTATOES"},
      {"a ketchup spawner", Day::kKetchup, nullptr, CTutorial::STEP_KETCHUP, "TUTORIAL_KETCHUP"},
      {"a burned ham in the hand", Day::kHam, CarryBurnedHam, CTutorial::STEP_MEAT_BURNED, "TUTORIAL_MEATBURNED"},
      {"an angry customer with 4.9 s left", Day::kNuts, [](STutorialKitchen& k) { AngryCustomer(k, 4.9f); }, 26,
       "TUTORIAL_FREEFOOD"},
      {"an angry customer with 5.0 s left", Day::kNuts, [](STutorialKitchen& k) { AngryCustomer(k, 5.0f); },
       CTutorial::kNoStep, ""},
      {"money left after the last customer", Day::kHamburger,
       [](STutorialKitchen& k) {
         k.customers.SpawnCustomer();
         k.customers.SendAllAway();
         // Up to 4000 frames of 0.05 s, or 200 s, let the sent-away customer leave before money is
         // put on place 0's coin slot.
         for (int i = 0; i < 4000 && !k.customers.GetPresentCustomers().empty(); ++i)
           k.customers.UpdateCustomers(0.05f);
         ASSERT_TRUE(k.customers.GetPresentCustomers().empty());
         k.Place(0).m_pMoneySlot->m_fMoney = 5.0f;
       },
       25, "TUTORIAL_DONTFORGETMONEY"},
  };
  // The kitchen file is fetched once, outside the engine, and shared by every row.
  const std::string kitchen = STutorialFixture::File();
  RunRenderEngine([&cases, &kitchen] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.trigger);
      // Each row gets its own kitchen, so no row sees another row's seen flags or customers.
      STutorialKitchen k(c.day, kitchen);
      if (c.setUp) c.setUp(k);
      k.tutorial.CheckHints();
      EXPECT_EQ(k.tutorial.GetState(), c.step);
      // The tutorial should be running exactly when a step is expected.
      EXPECT_EQ(k.tutorial.IsRunning(), c.step != CTutorial::kNoStep);
      if (c.step != CTutorial::kNoStep) {
        EXPECT_STREQ(k.tutorial.GetPhrase(), c.phrase);
      }
    }
  });
}

TEST(TutorialGL, OfTwoRulesHoldingInOneFrameTheLaterRuns) {
  RunRenderEngine([] {
    STutorialKitchen k(kFriesDay);  // hot-dog bread and fries
    // Two lessons are open: the hot-dog bread's through OnlyRule, and the fries' by clearing the
    // seen flag of its last step. Both rules hold in the same CheckHints, and the potatoes step
    // wins.
    k.OnlyRule(CTutorial::STEP_HOTDOG_BREAD);
    k.profile.m_abTutorialSeen[CTutorial::STEP_FRIES_TO_CUSTOMER] = 0;
    k.tutorial.CheckHints();
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::STEP_POTATOES);
    ExpectArrowAbove(k, SCookingKitchen::At(k.Spawner("Potatoes")));
    // The running lesson holds the day clock.
    EXPECT_TRUE(k.tutorial.HoldsClock());
  });
}

// The cola lesson, replaced in its first frame by the hot-dog bread's, is left unseen and
// comes back once the other is done.
TEST(TutorialGL, ALessonReplacedInItsFirstFrameIsLeftUnseenAndComesBack) {
  RunRenderEngine([] {
    STutorialKitchen k(STutorialFixture::kColaAndHotdogBread, STutorialFixture::File());
    k.customers.SpawnCustomer();
    // In one frame the order starts the cola rule and the crates start the hot-dog bread's. The
    // bread's rule, the later one, replaces the cola lesson.
    k.tutorial.CheckHints();
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_HOTDOG_BREAD);
    EXPECT_FALSE(k.ArrowShown()) << "the cola spawner's arrow is gone";
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_COLA], 0);
    k.GameClick(kNowhere);  // ends the hot-dog bread's, and the frame's rules start the cola's
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_HOTDOG_BREAD], 1);
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::STEP_COLA);
    ExpectArrowAbove(k, SCookingKitchen::At(k.Spawner("Cola")));
  });
}

TEST(TutorialGL, TheFirstHamburgerIsTaughtClickByClickOnce) {
  RunRenderEngine([] {
    STutorialKitchen k(kBurgerDay);
    while (!k.tutorial.IsRunning() && k.clock < 60.0f) k.Wait(1);
    // The first hamburger order, within 60 s of day clock, starts the lesson at the bread step.
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_BREAD);
    CIngredientSlot& bread = k.Spawner("BreadHamburger");
    CIngredientSlot& meat = k.Spawner("HamRaw");
    ExpectArrowAbove(k, SCookingKitchen::At(bread));
    k.Wait(8);  // the bubble fades in
    const SFirstStepPixels pixels(k);
    EXPECT_GT(pixels.fillY, pixels.arrowY) << "the bubble above the arrow";
    EXPECT_TRUE(pixels.ArrowShows(k));
    EXPECT_TRUE(pixels.FillShows(k));

    // The day clock stands, and the waiting customer's patience too.
    const float clock = k.clock;
    // While the bread step runs, a click on the ham's crate is swallowed, so grill 0 stays empty.
    k.GameClick(SCookingKitchen::At(meat));
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::STEP_BREAD) << "only the bread answers";
    EXPECT_EQ(k.level.GetDevices()[0]->m_pItem, nullptr);
    k.GameClick(SCookingKitchen::At(bread));
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::STEP_MEAT);
    // The bread click passes through to play and puts one ingredient on plate 0.
    EXPECT_EQ(k.Plate(0).GetDish().GetIngredients().size(), 1u);
    ExpectArrowAbove(k, SCookingKitchen::At(meat));
    k.GameClick(SCookingKitchen::At(meat));
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_MEAT_COOKING);
    EXPECT_FALSE(k.ArrowShown());

    // Step 3 waits the ham's cooking time (5 s), the customer walking in meanwhile.
    int frames = 0;
    // Frames are 0.5 s, bounded at 100. Ten of them reach 5.0 s exactly, and the step ends in the
    // eleventh.
    while (k.tutorial.GetState() == CTutorial::STEP_MEAT_COOKING && frames < 100) {
      k.GameFrame(kNowhere, false, 0.5f);
      ++frames;
    }
    EXPECT_EQ(frames, 11) << "the first frame past 5.0 s";
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_MEAT_ON_BREAD);
    CCustomer& customer = *k.First();
    // The customer walked in during those frames and now waits for the order.
    ASSERT_EQ(customer.m_nState, CCustomer::kStateWaiting);
    const float patience = customer.m_fPatience;
    // The lesson has held the clock through every click and frame so far.
    EXPECT_FLOAT_EQ(k.clock, clock);

    // Step 4: the ham stands on the grill uncooking; from it to the bread.
    CFoodTransformator& grill = *k.level.GetDevices()[0];
    ASSERT_NE(grill.m_pItem, nullptr);
    const float cooking = grill.m_pItem->m_fCookingTimer;
    // Four seconds of waiting leave the grill's cooking timer where it was.
    k.Wait(4);
    EXPECT_FLOAT_EQ(grill.m_pItem->m_fCookingTimer, cooking);
    EXPECT_STREQ(k.tutorial.GetPhrase(), "TUTORIAL_MEATONBREAD1");
    ExpectArrowAbove(k, SCookingKitchen::At(grill));
    // Step 4 takes two clicks. The grill click picks the ham up and moves the arrow to the plate,
    // and the plate click receives it.
    k.GameClick(SCookingKitchen::At(grill));
    EXPECT_STREQ(k.tutorial.GetPhrase(), "TUTORIAL_MEATONBREAD2");
    ExpectArrowAbove(k, SCookingKitchen::At(k.Plate(0)));
    k.GameClick(SCookingKitchen::At(k.Plate(0)));
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_HAMBURGER_TO_CUSTOMER);
    // Patience has stood still since it was read.
    EXPECT_FLOAT_EQ(customer.m_fPatience, patience);

    // Step 5: the hamburger to the customer; step 6: its money.
    CCustomerSlot& place = *customer.m_pSlot;
    // Picking up the hamburger from the plate moves step 5 to its second phrase.
    k.GameClick(SCookingKitchen::At(k.Plate(0)));
    EXPECT_STREQ(k.tutorial.GetPhrase(), "TUTORIAL_HAMBURGERTOCUSTOMER2");
    // The arrow at the customer points into the order: the bubble beside it, so as not to hide
    // it (here the phrase is its key, a word too long to wrap, so the screen's edge may hold
    // the bubble nearer than the order's half width).
    k.tutorial.PlaceBubble();
    const Vector4 arrow = k.ArrowPlace();
    EXPECT_FLOAT_EQ(k.bubble.m_Position.y, arrow.y);
    // A horizontal gap larger than half the summed widths of bubble and arrow means the two do not
    // overlap.
    EXPECT_GT(std::fabs(k.bubble.m_Position.x - arrow.x), 0.5f * (k.bubble.m_fWidth + CTutorial::kArrowSize));
    k.GameClick(SCookingKitchen::At(place));
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_CUSTOMER_SERVED);
    // Step 6 releases the clock, so the next wait advances it.
    EXPECT_FALSE(k.tutorial.HoldsClock());
    ExpectArrowAbove(k, SCookingKitchen::At(*place.m_pMoneySlot));
    k.Wait(1);
    EXPECT_GT(k.clock, clock) << "step 6 runs the day";
    k.GameClick(SCookingKitchen::At(*place.m_pMoneySlot));
    EXPECT_FALSE(k.tutorial.IsRunning());
    EXPECT_FALSE(k.ArrowShown());
    EXPECT_FALSE(k.bubble.m_bActive);
    // The spots found in step 1 now show neither arrow nor fill.
    EXPECT_FALSE(pixels.ArrowShows(k));
    EXPECT_FALSE(pixels.FillShows(k));

    // The intro step stays unseen, while every step from bread to customer served is marked.
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_INTRO], 0);
    for (int32_t step = CTutorial::STEP_BREAD; step <= CTutorial::STEP_CUSTOMER_SERVED; ++step)
      EXPECT_EQ(k.profile.m_abTutorialSeen[step], 1) << step;
    // A new hamburger order starts nothing, because the lesson's steps are marked as seen.
    k.customers.SpawnCustomer();  // the next hamburger order
    k.tutorial.CheckHints();
    EXPECT_FALSE(k.tutorial.IsRunning());
  });
}

TEST(TutorialGL, DuringTheFreeFoodStepNoPatienceRunsAndAfterItItRunsAgain) {
  RunRenderEngine([] {
    STutorialKitchen k(kNutsDay);
    k.OnlyRule(CTutorial::STEP_FREE_FOOD);
    // 4.0 s left, under the 5.0 s the rule needs.
    AngryCustomer(k, 4.0f);
    k.tutorial.CheckHints();
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_FREE_FOOD);
    CCustomer& customer = *k.First();
    const float patience = customer.m_fPatience;
    // Four seconds of waiting leave the angry customer's patience as it was.
    k.Wait(4);
    EXPECT_FLOAT_EQ(customer.m_fPatience, patience);
    // Taking free nuts from their crate ends the step and sets the customer's patience running
    // again.
    k.GameClick(SCookingKitchen::At(k.Spawner("Nuts")));
    EXPECT_FALSE(k.tutorial.IsRunning()) << "free nuts in the hand";
    EXPECT_EQ(customer.m_bPatienceRunning, 1);
  });
}

TEST(TutorialGL, TheBurnedSausageStepEndsWhenItIsThrownAway) {
  RunRenderEngine([] {
    STutorialKitchen k(kHotdogDay);
    k.OnlyRule(CTutorial::STEP_MEAT_BURNED);
    CFoodTransformator& grill = k.Device(0);
    // The sausage is taken straight from its crate onto grill 0, without clicks. It is then
    // updated until it burns, for at most 50 s.
    CIngredient* sausage = k.Spawner("SausageRaw").Take();
    ASSERT_TRUE(grill.PutOn(sausage));
    for (int i = 0; i < 200 && sausage->m_nFoodId != k.Food("SausageBurned"); ++i) grill.Update(0.25f);
    // The click takes the burned sausage into the hand, which starts the burned-meat step.
    k.GameClick(SCookingKitchen::At(grill));
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_MEAT_BURNED);
    ExpectArrowAbove(k, SCookingKitchen::At(*k.level.GetTrash()));
    // Throwing the sausage away ends the lesson and marks it as seen.
    k.GameClick(SCookingKitchen::At(*k.level.GetTrash()));
    EXPECT_FALSE(k.tutorial.IsRunning());
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_MEAT_BURNED], 1);
    EXPECT_EQ(sausage->m_nFoodId, k.Food("SausageRaw")) << "back in its pool";
  });
}

TEST(TutorialGL, ARuleWhoseFirstTargetIsMissingStartsNothing) {
  RunRenderEngine([] {
    // This kitchen has a hamburger order but no bread crate for the first step's arrow.
    STutorialKitchen k(STutorialFixture::kHamburgerWithoutBread, STutorialFixture::File());
    k.customers.SpawnCustomer();
    ASSERT_NE(k.customers.FindCustomerWithRequest(k.data.GetDishId("Hamburger"), CRequest::kDish), nullptr);
    k.tutorial.CheckHints();
    EXPECT_FALSE(k.tutorial.IsRunning());
    // Neither the first nor the last step of the lesson is marked as seen.
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_BREAD], 0);
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_CUSTOMER_SERVED], 0);
    // The kitchen answers as without the tutorial.
    k.GameClick(SCookingKitchen::At(k.Spawner("HamRaw")));
    EXPECT_NE(k.Device(0).m_pItem, nullptr);
  });
}

// The fries lesson points at the third tray in its last step; in a kitchen of two it ends
// there as seen, and the day goes on: the fries made meanwhile are served.
TEST(TutorialGL, AStepWhoseTargetIsMissingEndsTheSequenceAndPlayGoesOn) {
  RunRenderEngine([] {
    STutorialKitchen k(STutorialFixture::kFries, STutorialFixture::File());
    k.tutorial.CheckHints();
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_POTATOES);
    k.GameClick(SCookingKitchen::At(k.Spawner("Potatoes")));
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_POTATOES_COOKING);
    // Waits in 1 s steps, at most 200, for the cooking step to end. The next step's target, the
    // third tray, is absent, so the whole lesson ends there.
    for (int i = 0; i < 200 && k.tutorial.GetState() == CTutorial::STEP_POTATOES_COOKING; ++i) k.Wait(1);
    EXPECT_FALSE(k.tutorial.IsRunning());
    EXPECT_FALSE(k.ArrowShown());
    EXPECT_FALSE(k.bubble.m_bActive);
    // All three steps are marked as seen, though the last one never showed.
    for (int32_t step : {CTutorial::STEP_POTATOES, CTutorial::STEP_POTATOES_COOKING, CTutorial::STEP_FRIES_TO_CUSTOMER})
      EXPECT_EQ(k.profile.m_abTutorialSeen[step], 1) << step;

    const float clock = k.clock;
    k.Wait(1);
    EXPECT_GT(k.clock, clock) << "the day runs";
    // Waits up to 400 s for the first customer to arrive and start waiting.
    for (int i = 0; i < 400 && !(k.First() && k.First()->m_nState == CCustomer::kStateWaiting); ++i) k.Wait(1);
    ASSERT_NE(k.First(), nullptr);
    ASSERT_EQ(k.First()->m_nState, CCustomer::kStateWaiting);
    CContainer* filled = nullptr;
    // The tray holding an item is the one the fryer filled during the lesson.
    for (CContainer* tray : k.level.GetContainers()) {
      if (tray->m_pItem) filled = tray;
    }
    ASSERT_NE(filled, nullptr) << "the fryer filled a tray";
    k.GameClick(SCookingKitchen::At(*filled));
    ASSERT_NE(k.manager.GetHandIngredient(), nullptr);
    EXPECT_EQ(k.manager.GetHandIngredient()->m_nFoodId, k.Food("Fries"));
    // Serving the fries sends the customer off.
    k.GameClick(SCookingKitchen::At(*k.First()->m_pSlot));
    EXPECT_EQ(k.First()->m_nState, CCustomer::kStateLeaving);
    // Checking the rules again does not restart the lesson, which is already seen.
    k.tutorial.CheckHints();
    EXPECT_FALSE(k.tutorial.IsRunning());
  });
}

// Step 5 waits for the first customer to leave: behind one who wants more than the
// hamburger, the sequence would hold the kitchen for good.
TEST(TutorialGL, AHamburgerOrderOfAFirstCustomerWhoWantsMoreStartsNothing) {
  RunRenderEngine([] {
    STutorialKitchen k(kBurgerDay);
    k.OnlyRule(CTutorial::STEP_BREAD);
    // Before being spawned, the level's first customer is given a cola request beside the
    // hamburger.
    k.level.GetCustomers()[0]->AddRequest(std::make_unique<CRequest>(k.data.GetFoodId("Cola"), CRequest::kFood));
    k.customers.SpawnCustomer();
    k.tutorial.CheckHints();
    EXPECT_FALSE(k.tutorial.IsRunning());
    // Not even the last step is marked as seen.
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_CUSTOMER_SERVED], 0);
  });
}

TEST(TutorialGL, TheButtonEdgesAreTakenFromTheFramesTheyHappenIn) {
  RunRenderEngine([] {
    STutorialKitchen k(kBurgerDay);
    Kestrom::SInputAction& main = *k.input.GetInput()->GetAction(0, CCookingManager::kMainAction);
    const struct {
      // Pressed means up before and down now, and released means down before and up now. Staying
      // down or staying up gives neither.
      bool before, now, pressed, released;
    } cases[] = {{false, true, true, false},
                 {true, true, false, false},
                 {true, false, false, true},
                 {false, false, false, false}};
    for (const auto& c : cases) {
      main.m_bPrevious = c.before;
      main.m_bCurrent = c.now;
      g_PointerPosition = {0.25f, -0.5f, 0.0f, 0.0f};
      // PreRender samples the main action's two states into the tutorial's edges.
      k.tutorial.PreRender();
      EXPECT_EQ(k.tutorial.IsPressed(), c.pressed) << c.before << c.now;
      EXPECT_EQ(k.tutorial.IsReleased(), c.released) << c.before << c.now;
    }
  });
}

TEST(TutorialGL, TheBubbleStandsAboveTheArrowAndKeepsOnScreen) {
  RunRenderEngine([] {
    const struct {
      int32_t kind;  // 0 wide, 1 standard
      float halfWidth;
    } screens[] = {{0, 16.0f / 9.0f}, {1, 4.0f / 3.0f}};
    for (const auto& screen : screens) {
      STutorialKitchen k(kKetchupDay);
      k.camera.m_Camera.SetProjection(screen.kind, 1.0f, 1.0f);
      k.OnlyRule(CTutorial::STEP_KETCHUP);
      k.tutorial.CheckHints();
      ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_KETCHUP);
      k.tutorial.PlaceBubble();
      const float width = k.bubble.m_fWidth;
      // At either side the arrow stands half the bubble's width from the screen's edge, and the
      // bubble sits 0.2 of its width further in. At the centre the arrow and the bubble line up.
      const float farRight = screen.halfWidth - 0.5f * width, farLeft = -farRight;
      const struct {
        float arrowX, bubbleX;
      } places[] = {{0.0f, 0.0f}, {farRight, farRight - 0.2f * width}, {farLeft, farLeft + 0.2f * width}};
      for (const auto& place : places) {
        k.tutorial.GetArrow()->SetPosition({place.arrowX, 0.1f, 0.0f, 0.0f});
        k.tutorial.PlaceBubble();
        EXPECT_NEAR(k.bubble.m_Position.x, place.bubbleX, 1e-5f) << screen.halfWidth << " " << place.arrowX;
        // The bubble's bottom rests on the arrow's top: 0.1 + half the arrow's size + half the
        // bubble's height.
        EXPECT_FLOAT_EQ(k.bubble.m_Position.y, 0.1f + 0.5f * CTutorial::kArrowSize + 0.5f * k.bubble.m_fHeight);
      }
      // These are the colour and text size the tutorial gives the bubble, the same on both
      // screens.
      EXPECT_EQ(k.bubble.m_aColor[0], 0x30);
      EXPECT_EQ(k.bubble.m_aColor[1], 0x20);
      EXPECT_EQ(k.bubble.m_aColor[2], 0x00);
      EXPECT_EQ(k.bubble.m_aColor[3], 0x80);
      EXPECT_FLOAT_EQ(k.bubble.m_fTextSize, 14.0f);
    }
  });
}

// Above an arrow at the crates the bubble would hide the grills over them: in the first
// kitchen's opening steps it stands above the arrow and clear of every device, plate and
// container, its frame's pieces (0.05 past its edges) included.
TEST(TutorialGL, TheBubbleOverTheCratesLeavesTheTableInSight) {
  RunRenderEngine([] {
    STutorialKitchen k(kBurgerDay);
    while (!k.tutorial.IsRunning() && k.clock < 60.0f) k.Wait(1);
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_BREAD);
    for (const char* crate : {"BreadHamburger", "HamRaw"}) {
      // Drawing the frame places this step's bubble before its edges are checked.
      DrawSceneFrame(k.scene);
      const CTextBubble& bubble = k.bubble;
      EXPECT_GT(bubble.m_Position.y - 0.5f * bubble.m_fHeight, k.ArrowPlace().y) << crate;
      ExpectTableInSight(k, crate);
      // Clicking the crate moves on to the next step, and after both crates the ham cooks.
      k.GameClick(SCookingKitchen::At(k.Spawner(crate)));
    }
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::STEP_MEAT_COOKING);
  });
}

// The step's words name the bun and the sausage: an arrow stands over each of their crates
// (its shaft drawn there), and the bubble above them hides neither arrow nor the table.
TEST(TutorialGL, TheHotDogBreadStepPointsAtTheBunAndTheSausageCrates) {
  RunRenderEngine([] {
    STutorialKitchen k(kHotdogDay);
    k.OnlyRule(CTutorial::STEP_HOTDOG_BREAD);
    k.tutorial.CheckHints();
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_HOTDOG_BREAD);
    EXPECT_FALSE(k.ArrowShown()) << "the step draws its arrows itself";
    DrawSceneFrame(k.scene);
    // This step's bubble wraps at 200.
    EXPECT_FLOAT_EQ(k.bubble.m_fWrapWidth, 200.0f);
    // The bubble stands 0.45 to the right of the bun's crate.
    EXPECT_FLOAT_EQ(k.bubble.m_Position.x, SCookingKitchen::At(k.Spawner("BreadHotDog")).x + 0.45f);
    for (const char* crate : {"BreadHotDog", "SausageRaw"}) {
      const Vector4 target = SCookingKitchen::At(k.Spawner(crate));
      const float arrowY = target.y + CTutorial::kArrowLift;
      // A quarter of the arrow's size above its place lies on its shaft, as in the first step.
      EXPECT_TRUE(ColorsWithin(ScenePixelAt(k.scene, target.x, arrowY + 0.25f * CTutorial::kArrowSize),
                               SFirstStepPixels::kArrowRed, 16, false))
          << "no arrow over the crate of " << crate;
      // The bubble's frame, reaching 0.05 below its bottom edge, stays above each arrow's top.
      EXPECT_GT(k.bubble.m_Position.y - 0.5f * k.bubble.m_fHeight - 0.05f, arrowY + 0.5f * CTutorial::kArrowSize)
          << crate;
    }
    ExpectTableInSight(k, "hot-dog bread");
    k.GameClick(kNowhere);
    EXPECT_FALSE(k.tutorial.IsRunning()) << "a click ends it";
  });
}

// With no arrow, the salad step's bubble keeps its place across, but stands above the places
// where the customers leave their coins rather than hide them.
TEST(TutorialGL, TheSaladBubbleLeavesTheCoinPlacesInSight) {
  RunRenderEngine([] {
    STutorialKitchen k(STutorialFixture::kSalad, STutorialFixture::File());
    k.OnlyRule(CTutorial::STEP_SALAD);
    k.tutorial.CheckHints();
    ASSERT_EQ(k.tutorial.GetState(), CTutorial::STEP_SALAD);
    EXPECT_FALSE(k.ArrowShown());
    DrawSceneFrame(k.scene);
    // With no arrow, the bubble stands at x 0.45.
    EXPECT_FLOAT_EQ(k.bubble.m_Position.x, 0.45f);
    std::vector<const CSlot*> coins;
    // Each customer place's coin slot must stay in sight.
    for (const CCustomerSlot* slot : k.level.GetCustomerSlots()) coins.push_back(slot->m_pMoneySlot);
    ASSERT_FALSE(coins.empty());
    ExpectInSight(k, coins, "salad");
  });
}

TEST(TutorialGL, WithoutAProfileNothingIsSeenOrMarked) {
  RunRenderEngine([] {
    STutorialKitchen k(kKetchupDay);
    // Without a profile, nothing can record a step as seen.
    k.player->SetProfile(nullptr);
    k.tutorial.CheckHints();
    ASSERT_TRUE(k.tutorial.IsRunning());
    // A press of the main action, sampled by PreRender, ends the step in the next Update.
    k.Press(CCookingManager::kMainAction, true);
    k.tutorial.PreRender();
    k.tutorial.Update(STutorialKitchen::kFrame, 0.0f);
    EXPECT_FALSE(k.tutorial.IsRunning());
    EXPECT_FALSE(k.tutorial.WasSeen(CTutorial::STEP_KETCHUP));
    // With nothing recorded, the same lesson starts again.
    k.tutorial.CheckHints();
    EXPECT_TRUE(k.tutorial.IsRunning()) << "nothing remembers it ran";
  });
}

TEST(TutorialGL, StoppingHidesTheArrowAndTheBubble) {
  RunRenderEngine([] {
    STutorialKitchen k(kKetchupDay);
    k.OnlyRule(CTutorial::STEP_KETCHUP);
    k.tutorial.CheckHints();
    ASSERT_TRUE(k.ArrowShown());
    // While the lesson runs, the tutorial's render node shows and the customers' tutorial flag is
    // 1.
    EXPECT_TRUE(IsShown(*k.tutorial.GetRenderNode()));
    EXPECT_EQ(k.customers.GetTutorialFlag(), 1);
    k.tutorial.Stop();
    EXPECT_FALSE(k.ArrowShown());
    EXPECT_FALSE(IsShown(*k.tutorial.GetRenderNode()));
    EXPECT_FALSE(k.bubble.m_bActive);
    EXPECT_EQ(k.customers.GetTutorialFlag(), 0);
    EXPECT_EQ(k.tutorial.GetState(), CTutorial::kNoStep);
    EXPECT_EQ(k.profile.m_abTutorialSeen[CTutorial::STEP_KETCHUP], 0) << "stopped, not seen";
  });
}
