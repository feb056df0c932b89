/*
 * Tests the cooking manager's hand through clicks on an SCookingKitchen: what a held food or dish
 * does on plates, devices, customer places, the trash, money slots or nothing, and what an empty
 * hand takes. Click and Frame take points in the kitchen's space, and the third argument of Frame
 * stands for the second button. kNowhere is the point the tests treat as hitting nothing. Pool
 * free counts, the player's day money, the day's record, flying score slots, the effect player and
 * recorded sounds are read back to see where each item and each amount went.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Support/RenderEngine.h"
#include "Tests/Game/CookingKit.h"

using namespace Pannato;

namespace {

// Day indices passed to SCookingKitchen; the day decides which spawners exist.
const int32_t kManagerHotdogDay = 1;
const int32_t kManagerFriesDay = 2;
const int32_t kKetchupDay = 4;
// y = 3 is the point where clicks hit nothing (a held food goes back) and frames end any hover, as
// the tests below rely on.
const Vector4 kNowhere{0.0f, 3.0f, 0.0f, 0.0f};

// Takes a food of that spawner into the hand with a click on it.
CIngredient* TakeFrom(SCookingKitchen& k, const char* spawner) {
  // One frame at kNowhere before the click, so hover and button state from the step before end
  // first.
  k.Frame(kNowhere);
  k.Click(SCookingKitchen::At(k.Spawner(spawner)));
  return k.manager.GetHandIngredient();
}

// The spawner pool's free count; the tests compare it with a count read earlier to see whether a
// food went back.
int32_t Free(SCookingKitchen& k, const char* spawner) { return k.Spawner(spawner).GetPool().GetFreeCount(); }

}  // namespace

TEST(CookingManagerGL, ClicksWithAFoodPutItWhereItBelongsOrBack) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    CFakeCustomer customer;
    k.Place(0).m_pCustomer = &customer;

    // A bun on a plate: its spawner keeps the hand full.
    CIngredient* bun = TakeFrom(k, "BreadHotDog");
    ASSERT_NE(bun, nullptr);
    EXPECT_EQ(k.manager.GetSourceSlot(), &k.Spawner("BreadHotDog"));
    k.Click(SCookingKitchen::ItemBox(k.Plate(0)));
    ASSERT_EQ(k.Plate(0).GetDish().GetIngredients().size(), 1u);
    EXPECT_EQ(k.Plate(0).GetDish().GetIngredients()[0], bun);
    CIngredient* next = k.manager.GetHandIngredient();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, bun);
    EXPECT_EQ(next->m_nFoodId, k.Food("BreadHotDog"));
    // The second button puts it back.
    k.Frame(kNowhere, false, true);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    // One below capacity: the first bun stays on the plate and the second went back to the pool.
    EXPECT_EQ(Free(k, "BreadHotDog"), k.Spawner("BreadHotDog").GetPool().GetCapacity() - 1);

    // A raw sausage on the plate goes back: the plate does not take it.
    const int32_t sausages = Free(k, "SausageRaw");
    TakeFrom(k, "SausageRaw");
    k.Click(SCookingKitchen::ItemBox(k.Plate(1)));
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    // The free count equals the one read before the take, so the refused sausage went back to its
    // pool.
    EXPECT_EQ(Free(k, "SausageRaw"), sausages);
    EXPECT_TRUE(k.Plate(1).GetDish().GetIngredients().empty());

    // On a grill.
    CIngredient* sausage = TakeFrom(k, "SausageRaw");
    k.Click(SCookingKitchen::At(k.Device(0)));
    EXPECT_EQ(k.Device(0).m_pItem, sausage);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);

    // To a customer who takes it: released.
    customer.m_bTakes = true;
    // Read before taking, so an equal count after serving shows that the served cola was released
    // to its pool.
    const int32_t colas = Free(k, "Cola");
    TakeFrom(k, "Cola");
    k.Click(SCookingKitchen::At(k.Place(0)));
    EXPECT_EQ(customer.m_nServedFood, k.Food("Cola"));
    EXPECT_EQ(Free(k, "Cola"), colas);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);

    // On nothing: back to its spawner.
    TakeFrom(k, "Cola");
    k.Click(kNowhere);
    EXPECT_EQ(Free(k, "Cola"), colas);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);

    // From a grill whose place is taken meanwhile: released.
    k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(k.Device(0)));
    ASSERT_EQ(k.manager.GetHandIngredient(), sausage);
    EXPECT_EQ(k.manager.GetSourceSlot(), &k.Device(0));
    // While the sausage is in the hand, a new one fills its grill; the return fails, so the held
    // sausage is released, hidden and raw again.
    ASSERT_TRUE(k.Device(0).Put(k.Spawner("SausageRaw").Take()));
    k.Click(kNowhere);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    EXPECT_FALSE(IsShown(*sausage->m_pNode));
    EXPECT_EQ(sausage->m_nFoodId, k.Food("SausageRaw")) << "back in its pool";
    k.Place(0).m_pCustomer = nullptr;
  });
}

TEST(CookingManagerGL, TheTrashCostsThePriceOfWhatMayBeThrownAway) {
  RunRenderEngine([] {
    SCookingKitchen k(kKetchupDay);
    const Vector4 trash = SCookingKitchen::At(*k.level.GetTrash());
    k.player->AddMoney(10.0f);
    TakeFrom(k, "Ketchup");
    k.ClearLogs();
    k.Click(trash);
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    // Ketchup costs 1: money goes from 10 to 9, spent rises by 1, and a "-" score of 1 flies from
    // the trash's x at size 30.
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 9.0f);
    EXPECT_FLOAT_EQ(k.Record().m_fSpent, 1.0f);
    EXPECT_EQ(k.Log("sound_trash"), std::vector<std::string>{"Play"});
    const CFlyingScoresNode::SSlot& score = k.scores.GetSlot(0);
    EXPECT_TRUE(score.m_bActive);
    EXPECT_STREQ(score.m_pText, "-");
    EXPECT_EQ(score.m_nValue, 1);
    EXPECT_FLOAT_EQ(score.m_Start.x, trash.x);
    EXPECT_FLOAT_EQ(score.m_fTextSize, 30.0f);
    EXPECT_EQ(score.m_aColor[0], 128);

    // A dish costs its ingredients: bun 1 and ham 2.
    CDish& dish = k.Plate(0).GetDish();
    ASSERT_TRUE(k.Plate(0).Put(k.Spawner("BreadHamburger").Take()));
    CIngredient* ham = k.Spawner("HamRaw").Take();
    // The ham's food is set to Ham by hand instead of cooking it on a grill.
    ham->m_nFoodId = k.Food("Ham");
    ASSERT_TRUE(k.Plate(0).Put(ham));
    k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(k.Plate(0)));
    ASSERT_EQ(k.manager.GetHandDish(), &dish);
    k.Click(trash);
    EXPECT_EQ(k.manager.GetHandDish(), nullptr);
    // Bun 1 plus ham 2 cost 3, taking the money from 9 to 6; the dish is emptied and the ham
    // returns to its full pool.
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 6.0f);
    EXPECT_TRUE(dish.GetIngredients().empty());
    EXPECT_EQ(Free(k, "HamRaw"), k.Spawner("HamRaw").GetPool().GetCapacity());
  });
}

TEST(CookingManagerGL, ADrinkThatMayNotBeThrownAwayGoesBack) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    k.player->AddMoney(10.0f);
    TakeFrom(k, "Cola");
    k.ClearLogs();
    k.Click(SCookingKitchen::At(*k.level.GetTrash()));
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    // The cola returns to its spawner at no cost and without the trash sound.
    EXPECT_EQ(Free(k, "Cola"), k.Spawner("Cola").GetPool().GetCapacity());
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 10.0f);
    EXPECT_TRUE(k.Log("sound_trash").empty());
  });
}

TEST(CookingManagerGL, ADishGoesToTheFirstHoveredCustomerOrBackOnItsPlate) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    CFakeCustomer customer;
    k.Place(0).m_pCustomer = &customer;
    CDish& dish = k.Plate(0).GetDish();
    const Vector4 plate = SCookingKitchen::At(k.Plate(0));
    k.Frame(kNowhere);
    k.Click(plate);
    EXPECT_EQ(k.manager.GetHandDish(), nullptr) << "an empty plate stays";
    ASSERT_TRUE(k.Plate(0).Put(k.Spawner("BreadHotDog").Take()));
    k.ClearLogs();
    k.Frame(kNowhere);
    k.Click(plate);
    ASSERT_EQ(k.manager.GetHandDish(), &dish);
    // Taking a dish from its plate plays the pick-up sound.
    EXPECT_EQ(k.Log("sound_take_right"), std::vector<std::string>{"Play"});
    k.Frame({0.1f, 0.2f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(dish.GetNode()->m_fX, 0.1f) << "the dish follows the cursor";

    // The second button: back on its plate, nobody asked.
    k.Frame(SCookingKitchen::At(k.Place(0)), false, true);
    EXPECT_EQ(k.manager.GetHandDish(), nullptr);
    EXPECT_EQ(customer.m_nServeCalls, 0);
    EXPECT_FLOAT_EQ(dish.GetNode()->m_fX, k.Plate(0).m_vPlace.x);

    // A customer who refuses: back on its plate; one who takes it: its foods go home.
    for (bool takes : {false, true}) {
      customer.m_bTakes = takes;
      k.Frame(kNowhere);
      k.Click(plate);
      ASSERT_EQ(k.manager.GetHandDish(), &dish);
      k.Click(SCookingKitchen::At(k.Place(0)));
      EXPECT_EQ(k.manager.GetHandDish(), nullptr);
      // A refused dish keeps its bun; a taken one is emptied, and its bun goes back to the pool.
      EXPECT_EQ(dish.GetIngredients().empty(), takes);
    }
    // Serve was asked once per loop pass; the second-button return over the place asked nobody.
    EXPECT_EQ(customer.m_nServeCalls, 2);
    EXPECT_EQ(Free(k, "BreadHotDog"), k.Spawner("BreadHotDog").GetPool().GetCapacity());
    k.Place(0).m_pCustomer = nullptr;
  });
}

TEST(CookingManagerGL, AnEmptyHandTakesFlipsAndPlacesFromSpawners) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerFriesDay);
    // A plain spawner's ham flips and hangs off the cursor by its own size.
    k.Spawner("HamRaw").m_bAutoPlace = 0;
    CIngredient* ham = TakeFrom(k, "HamRaw");
    ASSERT_NE(ham, nullptr);
    EXPECT_FALSE(ham->m_pNode->m_nFlags & 4u);
    EXPECT_FLOAT_EQ(ham->m_pNode->m_Scale.x, 1.0f);
    // With auto-place off, the held ham is flipped (y scale -1), offset by 0.1 of its sprite's
    // width and -0.2 of its height, and lifted 0.01 in z; right after the click it sits at the
    // spawner's x.
    EXPECT_FLOAT_EQ(ham->m_pNode->m_Scale.y, -1.0f);
    const Kestrom::CSpriteData& sprite = ham->m_pNode->GetSpriteData();
    EXPECT_FLOAT_EQ(ham->m_pNode->m_Offset.x, 0.1f * sprite.GetWidth());
    EXPECT_FLOAT_EQ(ham->m_pNode->m_Offset.y, -0.2f * sprite.GetHeight());
    EXPECT_FLOAT_EQ(ham->m_pNode->m_Offset.z, 0.01f);
    EXPECT_FALSE(k.Spawner("HamRaw").m_Hover.m_bValue);
    EXPECT_FLOAT_EQ(ham->m_pNode->GetPosition().x, SCookingKitchen::At(k.Spawner("HamRaw")).x);
    // The second button sends the ham back before the next take.
    k.Frame(kNowhere, false, true);

    CIngredient* sausage = TakeFrom(k, "SausageRaw");
    // The sausage from its spawner is neither flipped nor offset.
    EXPECT_FLOAT_EQ(sausage->m_pNode->m_Scale.y, 1.0f);
    EXPECT_FLOAT_EQ(sausage->m_pNode->m_Offset.x, 0.0f);
    EXPECT_FLOAT_EQ(sausage->m_pNode->m_Offset.y, 0.0f);
    k.Frame(kNowhere, false, true);

    // Auto-place: the ham onto a free grill, the potatoes onto the idle fryer, then back.
    k.Spawner("HamRaw").m_bAutoPlace = 1;
    k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(k.Spawner("HamRaw")));
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    ASSERT_NE(k.Device(0).m_pItem, nullptr);
    EXPECT_EQ(k.Device(0).m_pItem->m_nFoodId, k.Food("HamRaw"));
    const int32_t potatoes = Free(k, "Potatoes");
    // Both clicks leave one potato fewer: the first potato goes onto the idle fryer, and the
    // second comes back, so the count holds.
    for (int32_t expected : {potatoes - 1, potatoes - 1}) {
      k.Frame(kNowhere);
      k.Click(SCookingKitchen::At(k.Spawner("Potatoes")));
      EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
      EXPECT_EQ(Free(k, "Potatoes"), expected);
    }
    EXPECT_NE(k.Device(2).m_pItem, nullptr);
  });
}

TEST(CookingManagerGL, APickUpSoundsByWhereTheFoodLay) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerFriesDay);
    const struct {
      float x;
      const char* sound;
    } kCases[] = {{-0.85f, "sound_take_drink"},
                  {-0.84f, "sound_take_left"},
                  {0.0f, "sound_take_left"},
                  {0.01f, "sound_take_right"}};
    for (const auto& c : kCases) {
      CContainer& tray = k.Tray(0);
      CIngredient* fries = k.Spawner("FriesSupply").Take();
      ASSERT_TRUE(tray.Put(fries));
      fries->m_pNode->SetPosition({c.x, 0.0f, 0.0f, 0.0f});
      k.ClearLogs();
      // Every sound is marked as playing, so the expected "Stop" then "Play" shows that a pick-up
      // restarts a sound already playing.
      for (CRecordingSound& s : k.sound) s.m_bPlaying = true;
      k.Frame(kNowhere);
      k.Click(SCookingKitchen::At(tray));
      ASSERT_EQ(k.manager.GetHandIngredient(), fries) << c.x;
      EXPECT_EQ(k.manager.GetSourceSlot(), &tray);
      EXPECT_EQ(tray.m_pItem, nullptr);
      EXPECT_TRUE(IsOnTop(k.scene, "Ingredients", fries->m_pNode));
      EXPECT_EQ(k.Log(c.sound), (std::vector<std::string>{"Stop", "Play"})) << c.x;
      // The second button returns the fries to their source slot, the tray they came from.
      k.Frame(kNowhere, false, true);
      EXPECT_EQ(tray.m_pItem, fries) << "back in its tray";
      // The tray is emptied so that the next case can put fresh fries in it.
      tray.ReleaseItem();
    }
  });
}

TEST(CookingManagerGL, CollectedMoneyPaysFlysAndSparkles) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    CMoneySlot& money = *k.Place(1).m_pMoneySlot;
    money.m_fMoney = 10.4f;
    money.m_fTip = 2.6f;
    money.m_fCoinTime = 3.0f;
    const Vector4 at = SCookingKitchen::At(money);
    k.Frame(kNowhere);
    k.Click(at);
    // Money 10.4 and tip 2.6 count as 10 and 2: earnings 12, tips 2 and day money 12, with the pay
    // score of 10 at the slot's y and the tip score of 2 at y minus 0.1.
    EXPECT_FLOAT_EQ(k.Record().m_fEarnings, 12.0f);
    EXPECT_FLOAT_EQ(k.Record().m_fTips, 2.0f);
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 12.0f);
    const CFlyingScoresNode::SSlot& pay = k.scores.GetSlot(0);
    const CFlyingScoresNode::SSlot& tip = k.scores.GetSlot(1);
    EXPECT_STREQ(pay.m_pText, "+");
    EXPECT_EQ(pay.m_nValue, 10);
    EXPECT_FLOAT_EQ(pay.m_Start.y, at.y);
    EXPECT_EQ(tip.m_nValue, 2);
    EXPECT_FLOAT_EQ(tip.m_Start.y, at.y - 0.1f);
    ASSERT_EQ(k.effectPlayer.m_aPlays.size(), 1u);
    EXPECT_EQ(k.effectPlayer.m_aPlays[0].first, 0);
    EXPECT_FLOAT_EQ(k.effectPlayer.m_aPlays[0].second.x, at.x) << "a world point: the player projects it";
    EXPECT_FLOAT_EQ(money.m_fMoney, 0.0f);
    EXPECT_FLOAT_EQ(money.m_fTip, 0.0f);
    // After collecting, the slot's money and tip read 0, its coin time reads 8 instead of 3, and
    // its coin node is hidden.
    EXPECT_FLOAT_EQ(money.m_fCoinTime, 8.0f);
    EXPECT_FALSE(IsShown(*money.GetCoinNode()));
    EXPECT_EQ(k.Log("sound_money"), std::vector<std::string>{"Play"});

    // A slot holding only 0.01 is not collected, and the day money stays at 12.
    money.m_fMoney = 0.01f;
    k.Frame(kNowhere);
    k.Click(at);
    EXPECT_FLOAT_EQ(money.m_fMoney, 0.01f) << "too little to collect";
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 12.0f);
  });
}

TEST(CookingManagerGL, ACustomerGlowsForWhatItWantsWhileHovered) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    CFakeCustomer customer;
    k.Place(0).m_pCustomer = &customer;
    const Vector4 place = SCookingKitchen::At(k.Place(0));
    for (bool wants : {true, false}) {
      customer.m_bWants = wants;
      customer.m_fGlowIntensity = 0.0f;
      TakeFrom(k, "Cola");
      k.Frame(place);
      EXPECT_EQ(customer.m_bGlowVisible, wants);
      // Holding a wanted food over the customer's place makes it glow at intensity 0.15; an
      // unwanted one leaves the glow off.
      EXPECT_FLOAT_EQ(customer.m_fGlowIntensity, wants ? 0.15f : 0.0f);
      k.Frame(kNowhere);
      EXPECT_FALSE(customer.m_bGlowVisible) << "hover ended";
      // The second button puts the cola back each pass, so the next TakeFrom starts with an empty
      // hand.
      k.Frame(kNowhere, false, true);
    }
    customer.m_bGlowVisible = true;
    k.Frame(place);
    EXPECT_FALSE(customer.m_bGlowVisible) << "an empty hand";

    // Reset releases what the hand holds.
    CIngredient* cola = TakeFrom(k, "Cola");
    ASSERT_NE(cola, nullptr);
    // Reset with a cola in the hand returns it, filling the cola pool again.
    k.manager.Reset();
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    EXPECT_EQ(Free(k, "Cola"), k.Spawner("Cola").GetPool().GetCapacity());
    k.Place(0).m_pCustomer = nullptr;
  });
}

TEST(CookingManagerGL, AHotdogIsMadeServedAndPaidByClicks) {
  RunRenderEngine([] {
    SCookingKitchen k(kManagerHotdogDay);
    CFakeCustomer customer;
    customer.m_bTakes = true;
    k.Place(2).m_pCustomer = &customer;
    TakeFrom(k, "BreadHotDog");
    k.Click(SCookingKitchen::ItemBox(k.Plate(0)));
    k.Frame(kNowhere, false, true);
    TakeFrom(k, "SausageRaw");
    k.Click(SCookingKitchen::At(k.Device(1)));
    // Nine frames after the click turn the sausage on grill 1 into Sausage before it is taken
    // back.
    for (int i = 0; i < 9; ++i) k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(k.Device(1)));
    ASSERT_NE(k.manager.GetHandIngredient(), nullptr);
    EXPECT_EQ(k.manager.GetHandIngredient()->m_nFoodId, k.Food("Sausage"));
    k.Click(SCookingKitchen::ItemBox(k.Plate(0)));
    CDish& dish = k.Plate(0).GetDish();
    EXPECT_TRUE(dish.IsRecognised());
    EXPECT_EQ(dish.GetDishId(), k.data.GetDishId("Hotdog"));
    k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(k.Plate(0)));
    // Clicks on the plate and then on the place take the dish and serve it, with no frame in
    // between.
    k.Click(SCookingKitchen::At(k.Place(2)));
    EXPECT_EQ(customer.m_nServedDish, k.data.GetDishId("Hotdog"));
    k.Place(2).m_pMoneySlot->m_fMoney = 5.0f;
    k.Frame(kNowhere);
    k.Click(SCookingKitchen::At(*k.Place(2).m_pMoneySlot));
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 5.0f);
    // The pointer is cleared before the local customer goes out of scope at the end of the lambda.
    k.Place(2).m_pCustomer = nullptr;
  });
}
