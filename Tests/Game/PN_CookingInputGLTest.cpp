/*
 * Plays the second demo day with real mouse events pushed to the window. A click passes through
 * the framework input, the pointer's projection into layout space, the hover pass and the cooking
 * manager, in the order the game state runs them. CPlayedKitchen turns a target point into
 * scripted moves, presses and waits, and runs one window frame per scripted step. A single test
 * makes a hotdog, serves it and collects the pay, checking both the kitchen's state and the pixels
 * drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Src/Game/PN_Dish.h"
#include "Support/InputEngine.h"
#include "Support/ScriptedInput.h"
#include "Support/ScriptedPlayer.h"
#include "Support/SdlEvents.h"
#include "Tests/Game/CookingKit.h"

using namespace Pannato;

namespace {

const float kStep = 0.5f;  // long frames: the sausage cooks in a few

// The demo's second day played with the mouse, as the game state drives the kitchen: the
// window's events reach the framework input, whose cursor becomes the pointer in layout
// space; then the hover pass, the buttons and the manager's update.
class CPlayedKitchen {
 public:
  CPlayedKitchen() : k(1) { k.BindMouseButtons(); }

  // A click is five scripted steps: move onto the point, press, wait, release, wait; Play gives
  // each its own half-second frame.
  static std::vector<SInputStep> ClickOn(const Vector4& point) {
    return {MoveStepTo(point), ButtonStep(true), WaitStep(), ButtonStep(false), WaitStep()};
  }

  void Play(const std::vector<SInputStep>& steps) {
    // The script lives only while the loop runs, and the loop runs exactly one window frame per
    // scripted step.
    CScriptedInput script(steps);
    for (size_t i = 0; i < steps.size(); ++i) Step();
  }
  // A right click where the pointer stands.
  void SecondClick() {
    // The right button is pushed as a plain SDL event, outside any script: held down for two
    // frames, then released for one.
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    Step();
    Step();
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    Step();
  }
  void Step() { k.WindowFrame(kStep); }

  SCookingKitchen k;
};

// A pixel counts as drawn when any of its low 24 bits is set; the top byte is ignored.
bool Drawn(uint32_t pixel) { return (pixel & 0x00FFFFFF) != 0; }

}  // namespace

TEST(CookingInputGL, AHotdogIsMadeAndServedWithTheMouse) {
  RunWithInput([] {
    CPlayedKitchen p;
    SCookingKitchen& k = p.k;
    CFakeCustomer customer;
    customer.m_bTakes = true;
    k.Place(1).m_pCustomer = &customer;
    CDish& dish = k.Plate(0).GetDish();

    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Spawner("BreadHotDog"))));
    ASSERT_NE(k.manager.GetHandIngredient(), nullptr);
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::ItemBox(k.Plate(0))));
    ASSERT_EQ(dish.GetIngredients().size(), 1u);
    ASSERT_NE(k.manager.GetHandIngredient(), nullptr) << "the next bun stays in the hand";
    p.SecondClick();
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);

    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Spawner("SausageRaw"))));
    CIngredient* sausage = k.manager.GetHandIngredient();
    ASSERT_NE(sausage, nullptr);
    // A move alone, with the hand full, carries the sausage: its node lands within 0.01 of the
    // cursor's x.
    p.Play({MoveStepTo({0.3f, 0.0f, 0.0f, 0.0f}), WaitStep()});
    EXPECT_NEAR(sausage->m_pNode->GetPosition().x, 0.3f, 0.01f);
    EXPECT_TRUE(Drawn(ScenePixelAt(k.scene, 0.3f, 0.0f))) << "the carried sausage at the cursor";
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Device(0))));
    ASSERT_EQ(k.Device(0).m_pItem, sausage);
    EXPECT_FALSE(Drawn(ScenePixelAt(k.scene, 0.3f, 0.0f)));
    // With those 1.5 s, six more half-second frames make 4.5 s on the grill, past the 4 s at which
    // a sausage is still raw.
    p.Play(std::vector<SInputStep>(6, WaitStep()));  // 1.5 s went by in the click
    EXPECT_EQ(sausage->m_nFoodId, k.Food("Sausage"));
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Device(0))));
    ASSERT_EQ(k.manager.GetHandIngredient(), sausage);
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::ItemBox(k.Plate(0))));
    EXPECT_TRUE(dish.IsRecognised());
    EXPECT_EQ(dish.GetDishId(), k.data.GetDishId("Hotdog"));
    EXPECT_TRUE(Drawn(ScenePixelAt(k.scene, k.Plate(0).m_vPlace.x, k.Plate(0).m_vPlace.y)))
        << "the hotdog on its plate";

    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Plate(0))));
    ASSERT_EQ(k.manager.GetHandDish(), &dish);
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(k.Place(1))));
    EXPECT_EQ(customer.m_nServedDish, k.data.GetDishId("Hotdog"));
    EXPECT_EQ(k.manager.GetHandDish(), nullptr);

    // The place's money slot is filled by hand; a click on it moves those 5 into the player's day
    // money.
    k.Place(1).m_pMoneySlot->m_fMoney = 5.0f;
    p.Play(CPlayedKitchen::ClickOn(SCookingKitchen::At(*k.Place(1).m_pMoneySlot)));
    EXPECT_FLOAT_EQ(k.player->GetDayMoney(), 5.0f);
    // The pointer is cleared before the local customer goes out of scope at the end of the lambda.
    k.Place(1).m_pCustomer = nullptr;
  });
}
