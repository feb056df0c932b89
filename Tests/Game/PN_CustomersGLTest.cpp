/*
 * Renders the demo kitchen's first day and checks customers by their pixels and state. One test
 * covers drawing after walking in, one the short glow after being served, and one plays scripted
 * pointer input that carries a Cola to its customer and serves it. For the pixel checks, every
 * scene group except the customers is hidden. The input test repeats the game's per-frame order:
 * input update, pointer projection, ReadInput, hover pass, then the cooking manager's Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/App/ksCursor.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Src/Game/PN_CookingManager.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Request.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/InputEngine.h"
#include "Support/ScriptedInput.h"
#include "Tests/Game/DemoKitchenScene.h"

using namespace Pannato;

namespace {

// One frame of the customer's walk and of the scripted input, in seconds.
const float kCustomerStep = 1.0f / 64.0f;

// The demo's first day: customer 0 asks for a Hamburger, customer 2 for a Cola.
struct SDemoCustomers : SKitchenScene {
  // The customer of the sequence at its place and at the counter.
  CCustomer& AtCounter(size_t customer, size_t place) {
    CCustomer& c = *level.GetCustomers()[customer];
    c.Place(level.GetCustomerSlots()[place]);
    while (c.m_nState == CCustomer::kStateWalkingIn) c.Update(kCustomerStep);
    return c;
  }
  // Where the model's dress is drawn, under its face.
  uint32_t DressPixel(const CCustomer& customer) {
    // The sample point is 0.15 below the model node's position.
    return PixelAt(customer.GetModelNode()->m_fX, customer.GetModelNode()->m_fY - 0.15f);
  }
};

// Sums the red, green and blue bytes and ignores the top byte, so 0x80404040 gives 3 × 0x40 = 192;
// the range is 0 to 765.
int Brightness(uint32_t colour) { return int(colour >> 16 & 0xFF) + int(colour >> 8 & 0xFF) + int(colour & 0xFF); }

// Only the customers draw.
void ShowCustomersAlone(Kestrom::CSceneManager& scene) {
  for (const char* group : {"Table", "TableProps", "Environment", "Game", "Ingredients", "CustomerRequests"}) {
    scene.SetGroupVisible(group, false);
  }
}

}  // namespace

TEST(CustomersGL, ACustomerIsDrawnAtItsPlaceAfterWalkingIn) {
  RunRenderEngine([] {
    SDemoCustomers s;
    ShowCustomersAlone(s.scene);
    const Vector4& place = s.level.GetCustomerSlots()[1]->m_vPlace;
    // The empty pixel is sampled before the customer arrives, at the same height as DressPixel.
    const uint32_t empty = s.PixelAt(place.x, -0.15f);
    CCustomer& customer = s.AtCounter(2, 1);
    EXPECT_FLOAT_EQ(customer.GetModelNode()->m_fX, place.x);
    EXPECT_NE(s.DressPixel(customer), empty);
    EXPECT_EQ(s.PixelAt(place.x + 1.0f, -0.15f), empty) << "nothing beside it";
  });
}

TEST(CustomersGL, AServedCustomersGlowBrightensItForAMoment) {
  RunRenderEngine([] {
    SDemoCustomers s;
    ShowCustomersAlone(s.scene);
    CCustomer& customer = s.AtCounter(2, 1);
    CLayout3DNode& model = *customer.GetModelNode();
    model.SetObjectColor(0x80404040, uint32_t(model.GetLayoutData()->Find("root/Dress")->m_nIndex));  // a mid grey
    const int plain = Brightness(s.DressPixel(customer));
    ASSERT_TRUE(customer.Serve(nullptr, s.level.FindSpawner("Cola")->Take()));
    // Right after serving, the dress must be more than 60 brighter, and it must still be at 0.05
    // s. After 0.07 s in all, it must be back within 6 of plain.
    EXPECT_GT(Brightness(s.DressPixel(customer)), plain + 60);
    customer.Update(0.05f);
    EXPECT_GT(Brightness(s.DressPixel(customer)), plain + 60) << "0.05 s on";
    customer.Update(0.02f);
    EXPECT_NEAR(Brightness(s.DressPixel(customer)), plain, 6) << "past 0.06 s";
  });
}

namespace {

// The virtual screen's point over a layout point under the demo's camera.
SInputStep MoveTo(const Vector4& point) {
  // corner is the layout point of virtual screen point (2304, 1792), so a layout point equal to
  // corner maps back to (2048 + 256, 2048 − 256), the same screen point.
  const Vector4 corner = ProjectToLayoutSpace(2304, 1792);
  return MoveStep(2048 + 256 * point.x / corner.x, 2048 - 256 * point.y / corner.y);
}

}  // namespace

// Played as the game state plays the kitchen: the input read, the pointer projected, the
// slots' hover found and the cooking manager's update, each step a frame.
TEST(CustomersGL, ACarriedColaMakesTheCustomerWhoAsksForItGlowAndTheClickServesIt) {
  RunWithInput([] {
    SDemoCustomers s;
    Kestrom::CInputModule inputs;
    inputs.Start();
    // The cooking manager's main action is bound to the left mouse button.
    inputs.GetInput()->SetActionPredicate(CCookingManager::kMainAction, IsLeftButtonPressed);
    CCookingManager cooking(s.level);
    CCustomer& burger = s.AtCounter(0, 0);
    CCustomer& cola = s.AtCounter(2, 1);
    auto run = [&](std::vector<SInputStep> steps) {
      CScriptedInput script(steps);
      for (size_t i = 0; i < steps.size(); ++i) {
        Frame();
        inputs.GetInput()->Update(kCustomerStep);
        const Kestrom::CCursor& cursor = *inputs.GetInput()->GetCursor(0);
        g_PointerPosition = ProjectToLayoutSpace(cursor.m_fX, cursor.m_fY);
        cooking.ReadInput();
        cooking.UpdateHoveredSlot(false);
        cooking.Update(kCustomerStep);
      }
    };
    auto glowing = [](const CCustomer& customer) {
      return (customer.GetGlowNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0;
    };
    auto placeOf = [&](const CCustomer& customer) { return customer.m_pSlot->GetNode()->GetPosition(); };

    // The click's first step is replaced with a move onto the Cola spawner, so the press lands on
    // it.
    std::vector<SInputStep> take = ClickAt(0, 0);
    take[0] = MoveTo(s.level.FindSpawner("Cola")->GetNode()->GetPosition());
    run(take);
    ASSERT_NE(cooking.GetHandIngredient(), nullptr);
    ASSERT_EQ(cooking.GetHandIngredient()->m_nFoodId, s.data.GetFoodId("Cola"));

    run(std::vector<SInputStep>{MoveTo(placeOf(burger)), WaitStep()});
    EXPECT_FALSE(glowing(burger)) << "it asks for a Hamburger";
    run(std::vector<SInputStep>{MoveTo(placeOf(cola)), WaitStep()});
    EXPECT_TRUE(glowing(cola));
    EXPECT_FLOAT_EQ(cola.m_fGlowIntensity, 0.15f);
    EXPECT_FALSE(cola.GetRequests()[0]->m_bDone);

    // Pressing and releasing over the Cola customer serves the carried Cola: the request is done,
    // the customer leaves, the hand empties and money appears at its slot.
    run(std::vector<SInputStep>{ButtonStep(true), ButtonStep(false)});
    EXPECT_TRUE(cola.GetRequests()[0]->m_bDone) << "the click serves it";
    EXPECT_EQ(cola.m_nState, CCustomer::kStateLeaving);
    EXPECT_EQ(cooking.GetHandIngredient(), nullptr);
    EXPECT_GT(cola.m_pSlot->m_pMoneySlot->m_fMoney, 0.0f);
    inputs.Stop();
  });
}
