/*
 * Drives the kitchen's cooking devices directly, without input: foods are taken from spawners and
 * put on grills or the fryer, and time moves by calling Update in fixed half-second steps. Each
 * test builds an SCookingKitchen for a demo day inside RunRenderEngine. It then reads back the
 * device's item, the food id at each cooking stage, the effect's colour and alpha, the recorded
 * sounds and the day's record. A trail left on a taken item is advanced through a spawner's
 * Update, not through a device.
 */
#include <gtest/gtest.h>

#include "Support/CaughtAssertions.h"
#include "Support/RenderEngine.h"
#include "Tests/Game/CookingKit.h"

using namespace Pannato;

namespace {

// Every Update here lasts half a second, so frame counts halve into seconds: 8 updates are 4 s, 9
// are 4.5 s.
const float kFrame = 0.5f;

// The demo's second day: hot dogs, sausages on the two grills, cola.
const int32_t kHotdogDay = 1;
// The third day adds the fryer, its potatoes and the fries trays.
const int32_t kFriesDay = 2;

// Advances only this device; other devices and the trails a spawner's Update drives do not move.
void Cook(CFoodTransformator& device, int frames) {
  for (int i = 0; i < frames; ++i) device.Update(kFrame);
}

// Reads the tint at index 2 of the effect's first element and divides it by 255, so it compares on
// the same 0..1 scale as m_aEffectColour.
float Red(const CEffectGroup& group) { return group.m_aElements.front()->m_aTint[2] / 255.0f; }

}  // namespace

TEST(CookingDevicesGL, ASausageCooksOnAGrillThenBurnsAndTheGrillStops) {
  RunRenderEngine([] {
    SCookingKitchen k(kHotdogDay);
    CFoodTransformator& grill = k.Device(0);
    CIngredient* sausage = k.Spawner("SausageRaw").Take();
    ASSERT_TRUE(grill.Put(sausage));
    EXPECT_EQ(grill.m_pItem, sausage);
    EXPECT_FLOAT_EQ(sausage->m_pNode->GetPosition().x, grill.m_vPlace.x);
    EXPECT_FLOAT_EQ(sausage->m_pNode->GetPosition().y, grill.m_vPlace.y);
    EXPECT_TRUE(IsOnTop(k.scene, "Ingredients", sausage->m_pNode));
    Vector4 projected;
    // The effect is placed in layout space, so the sausage's world position is projected there
    // before the x values are compared.
    ASSERT_TRUE(ProjectNodeToLayoutSpace(sausage->m_pNode->GetPosition(), k.effects, projected));
    EXPECT_NEAR(grill.m_pEffect->m_aElements.front()->GetPosition().x, projected.x, 1e-5f);
    EXPECT_TRUE(grill.m_pEffect->IsAlive());
    EXPECT_TRUE(grill.m_bCooking);
    EXPECT_EQ(k.Log("sound_meat_put_on_grill"), std::vector<std::string>{"Play"});

    // Two updates (1 s) start the frying loop; a log holding a single "Play(loop)" shows that the
    // following updates do not restart it.
    Cook(grill, 2);
    EXPECT_EQ(k.Log("sound_meat_fries"), std::vector<std::string>{"Play(loop)"}) << "started once, then kept";
    Cook(grill, 6);
    // Eight updates put the clock at 4.0 s with the food still raw; the ninth (4.5 s) turns it
    // into Sausage, so the change needs more than 4 s.
    EXPECT_EQ(sausage->m_nFoodId, k.Food("SausageRaw")) << "at exactly 4 s";
    Cook(grill, 1);
    EXPECT_EQ(sausage->m_nFoodId, k.Food("Sausage"));
    EXPECT_TRUE(sausage->m_pNode->m_bGlowing);
    EXPECT_EQ(k.Log("sound_cook_right_done1"), std::vector<std::string>{"Play"});
    // The cooked food sets colour 0.6 and material alpha 0.2, the same pair the stage 1 case of
    // TheEffectColourFollowsTheCookingStage expects.
    EXPECT_NEAR(grill.m_aEffectColour[0], 0.6f, 1e-6f);
    EXPECT_NEAR(Red(*grill.m_pEffect), 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(MaterialAlpha(*grill.m_pEffect), 0.2f);
    EXPECT_EQ(k.Record().m_nBurned, 0);

    k.ClearLogs();
    // Thirteen more updates take the clock from 4.5 s to 11 s. Burning counts once in the record,
    // stops the frying loop and plays the burn sound.
    Cook(grill, 13);
    EXPECT_EQ(sausage->m_nFoodId, k.Food("SausageBurned"));
    EXPECT_FALSE(sausage->m_pNode->m_bGlowing);
    EXPECT_EQ(k.Record().m_nBurned, 1);
    EXPECT_NEAR(grill.m_aEffectColour[0], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(MaterialAlpha(*grill.m_pEffect), 0.6f);
    EXPECT_FALSE(grill.m_bCooking) << "the grill has no stage for burnt food";
    EXPECT_EQ(k.Log("sound_meat_fries"), std::vector<std::string>{"Stop"});
    EXPECT_EQ(k.Log("sound_meat_burn"), std::vector<std::string>{"Play"});
    Cook(grill, 4);
    EXPECT_EQ(k.Record().m_nBurned, 1) << "nothing cooks any more";
  });
}

TEST(CookingDevicesGL, PutsAreRefusedByTheListABusyDeviceAndForDishes) {
  RunRenderEngine([] {
    SCookingKitchen k(kFriesDay);
    CFoodTransformator& grill = k.Device(0);
    CFoodTransformator& fryer = k.Device(2);
    CIngredient* potato = k.Spawner("Potatoes").Take();
    CIngredient* ham = k.Spawner("HamRaw").Take();
    CIngredient* bun = k.Spawner("BreadHamburger").Take();
    EXPECT_FALSE(grill.Put(potato)) << "not in the grill's list";
    EXPECT_FALSE(grill.Put(&k.Plate(0).GetDish())) << "a dish";
    EXPECT_TRUE(grill.Put(ham));
    EXPECT_FALSE(grill.Put(k.Spawner("HamRaw").Take())) << "busy";
    // Without a list the fryer takes any food; one it has no stage for just lies there.
    fryer.m_aAccepts.clear();
    k.ClearLogs();
    EXPECT_TRUE(fryer.Put(bun));
    EXPECT_FALSE(fryer.m_bCooking);
    // Twenty updates (10 s) leave the bun unchanged and every recording sound's log empty: a food
    // the fryer has no stage for neither cooks nor sounds.
    Cook(fryer, 20);
    EXPECT_EQ(bun->m_nFoodId, k.Food("BreadHamburger"));
    for (const CRecordingSound& s : k.sound) EXPECT_TRUE(s.m_Log.empty());
    // The potato was refused by the grill and put nowhere, so the test hands it back itself.
    potato->Release();
  });
}

TEST(CookingDevicesGL, ATakenItemTrailsTheEffectAndGoesOnCookingElsewhere) {
  RunRenderEngine([] {
    SCookingKitchen k(kFriesDay);
    CFoodTransformator& first = k.Device(0);
    CFoodTransformator& second = k.Device(1);
    CFoodTransformator& fryer = k.Device(2);
    CIngredient* potato = k.Spawner("Potatoes").Take();
    ASSERT_TRUE(fryer.Put(potato));
    EXPECT_EQ(fryer.TakeItem(), nullptr) << "the fryer keeps its item";
    EXPECT_EQ(fryer.m_pItem, potato);

    CIngredient* sausage = k.Spawner("SausageRaw").Take();
    ASSERT_TRUE(first.Put(sausage));
    Cook(first, 4);
    // Hover and glow are raised by hand so that TakeItem can be seen clearing them.
    first.m_Hover.m_bValue = 1;
    first.m_Hover.m_bEnded = 0;
    sausage->m_pNode->m_bGlowing = true;
    k.ClearLogs();
    EXPECT_EQ(first.TakeItem(), sausage);
    EXPECT_EQ(first.m_pItem, nullptr);
    EXPECT_FALSE(first.m_Hover.m_bValue);
    EXPECT_TRUE(first.m_Hover.m_bEnded);
    EXPECT_EQ(sausage->m_pTrail, first.m_pEffect);
    // The taken sausage carries the grill's effect as a 3 s trail and keeps the 2 s it cooked (4
    // updates), which the next grill goes on from.
    EXPECT_FLOAT_EQ(sausage->m_fTrailDuration, 3.0f);
    EXPECT_FALSE(sausage->m_pNode->m_bGlowing);
    EXPECT_EQ(k.Log("sound_meat_fries"), std::vector<std::string>{"Stop"});
    EXPECT_FLOAT_EQ(sausage->m_fCookingTimer, 2.0f);

    // The trail fades the effect as its time passes.
    k.Spawner("SausageRaw").Update(kFrame);
    // One half-second spawner update fades the trailed effect by 0.5 / 3, from 1 to about 0.833.
    EXPECT_NEAR(MaterialAlpha(*first.m_pEffect), 1.0f - kFrame / 3.0f, 1e-6f);

    ASSERT_TRUE(second.Put(sausage));
    Cook(second, 4);
    // The 2 s carried over plus 4 updates make exactly 4 s, still raw; the fifth update reaches
    // 4.5 s, so cooking time survives the move between grills.
    EXPECT_EQ(sausage->m_nFoodId, k.Food("SausageRaw")) << "4 s on the clock";
    Cook(second, 1);
    EXPECT_EQ(sausage->m_nFoodId, k.Food("Sausage"));

    // Within the trail's time a new item takes the grill's effect back.
    ASSERT_EQ(second.TakeItem(), sausage);
    EXPECT_EQ(sausage->m_pTrail, second.m_pEffect);
    ASSERT_TRUE(second.Put(k.Spawner("HamRaw").Take()));
    EXPECT_EQ(sausage->m_pTrail, nullptr);
    // Eight half-second updates (4 s) outlast the 3 s trail, yet the effect stays alive because
    // the ham on the grill now owns it.
    for (int i = 0; i < 8; ++i) k.Spawner("SausageRaw").Update(kFrame);
    EXPECT_TRUE(second.m_pEffect->IsAlive());
  });
}

TEST(CookingDevicesGL, AFadedTrailLeavesADeviceWithoutDiffAlphaVisible) {
  RunRenderEngine([] {
    SCookingKitchen k(kFriesDay);
    CFoodTransformator& grill = k.Device(0);
    // With m_bEffectDiffAlpha at 0 the stage no longer lowers the alpha (it stays 1.0 in the
    // colour test), so only the trail's fade changes it.
    grill.m_bEffectDiffAlpha = 0;
    CIngredient* sausage = k.Spawner("SausageRaw").Take();
    ASSERT_TRUE(grill.Put(sausage));
    ASSERT_EQ(grill.TakeItem(), sausage);
    // Seven updates are 3.5 s, past the 3 s trail: the trail is dropped and the alpha has faded to
    // 0 or below.
    for (int i = 0; i < 7; ++i) k.Spawner("SausageRaw").Update(kFrame);
    EXPECT_EQ(sausage->m_pTrail, nullptr);
    EXPECT_LE(MaterialAlpha(*grill.m_pEffect), 0.0f);
    ASSERT_TRUE(grill.Put(k.Spawner("SausageRaw").Take()));
    // A new item sets the alpha back to 1, so a fully faded effect does not stay invisible.
    EXPECT_FLOAT_EQ(MaterialAlpha(*grill.m_pEffect), 1.0f);
    sausage->Release();
  });
}

TEST(CookingDevicesGL, TheFryerFillsTheEmptyTraysFromTheSupply) {
  RunRenderEngine([] {
    SCookingKitchen k(kFriesDay);
    CFoodTransformator& fryer = k.Device(2);
    CIngredientSlot& supply = k.Spawner("FriesSupply");
    CIngredientSlot& potatoes = k.Spawner("Potatoes");
    const int32_t potatoesFree = potatoes.GetPool().GetFreeCount();
    // The supply lends the item returned last first.
    CIngredient* last = supply.Take();
    supply.ReturnToPool(last);
    // A click on the potatoes spawner with an empty hand sets the potato straight onto the idle
    // fryer.
    k.Click(SCookingKitchen::At(potatoes));
    ASSERT_NE(fryer.m_pItem, nullptr) << "auto-placed";
    EXPECT_EQ(k.manager.GetHandIngredient(), nullptr);
    k.ClearLogs();
    // With the 0.5 s of the click's frame, nine more updates bring the fryer's clock to 5.0 s.
    Cook(fryer, 9);  // half a second cooked in the click's frame
    EXPECT_NE(fryer.m_pItem, nullptr) << "at exactly 5 s";
    k.sound[17].m_bPlaying = true;  // still playing from before: left alone
    // The tenth update (5.5 s) finishes the potato: each of the three trays gets Fries from the
    // supply, and the potato goes back to its pool, whose free count then equals the one read
    // before.
    Cook(fryer, 1);
    EXPECT_EQ(k.Log("sound_fries_done"), std::vector<std::string>{"Play"}) << "the fryer's completion";
    EXPECT_TRUE(k.Log("sound_cook_left_done").empty());
    for (size_t i = 0; i < 3; ++i) {
      auto* fries = static_cast<CIngredient*>(k.Tray(i).m_pItem);
      ASSERT_NE(fries, nullptr) << i;
      EXPECT_EQ(fries->m_nFoodId, k.Food("Fries"));
      EXPECT_EQ(fries->m_pSpawner, &supply);
      EXPECT_TRUE(IsShown(*fries->m_pNode));
      EXPECT_FLOAT_EQ(fries->m_pNode->GetPosition().x, SCookingKitchen::At(k.Tray(i)).x);
    }
    EXPECT_EQ(k.Tray(0).m_pItem, last);
    EXPECT_EQ(fryer.m_pItem, nullptr);
    EXPECT_EQ(potatoes.GetPool().GetFreeCount(), potatoesFree);
    EXPECT_FALSE(fryer.m_bCooking);

    // A full tray is skipped; the sound plays when it is not playing.
    k.Tray(0).ReleaseItem();
    CIngredient* second = k.Tray(1).m_pItem ? static_cast<CIngredient*>(k.Tray(1).m_pItem) : nullptr;
    k.sound[17].m_bPlaying = false;
    k.ClearLogs();
    k.Click(SCookingKitchen::At(potatoes));
    Cook(fryer, 10);
    EXPECT_EQ(k.Log("sound_cook_left_done"), std::vector<std::string>{"Play"});
    EXPECT_NE(k.Tray(0).m_pItem, nullptr);
    EXPECT_EQ(k.Tray(1).m_pItem, second);
    EXPECT_EQ(supply.GetPool().GetFreeCount(), 1);
  });
}

TEST(CookingDevicesGL, WithoutASupplyTheTraysStayEmptyAndThePotatoIsReleased) {
  RunRenderEngine([] {
    SCookingKitchen k(kHotdogDay);  // no fryer spawners on this day
    CFoodTransformator& fryer = k.Device(2);
    CIngredientSlot& potatoes = k.Spawner("Potatoes");
    CIngredient* potato = potatoes.Take();
    ASSERT_TRUE(fryer.Put(potato));
    // Assertions raised while cooking are gathered here; exactly one is expected, and its message
    // names the fryer.
    SCaughtAssertions caught;
    // Eleven updates are 5.5 s, past the 5 s at which the fryer still held its item in the tray
    // test.
    Cook(fryer, 11);
    ASSERT_EQ(caught.messages.size(), 1u);
    EXPECT_NE(caught.messages[0].find("Fryer"), std::string::npos) << caught.messages[0];
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(k.Tray(i).m_pItem, nullptr);
    EXPECT_EQ(fryer.m_pItem, nullptr);
    // The potato still returns to its pool, although no tray was filled.
    EXPECT_EQ(potatoes.GetPool().GetFreeCount(), potatoes.GetPool().GetCapacity());
  });
}

TEST(CookingDevicesGL, TheEffectColourFollowsTheCookingStage) {
  RunRenderEngine([] {
    SCookingKitchen k(kHotdogDay);
    CFoodTransformator& grill = k.Device(0);
    CIngredient* item = k.Spawner("SausageRaw").Take();
    ASSERT_TRUE(grill.Put(item));
    const struct {
      int32_t stage;
      float colour, diffAlpha;
    } kCases[] = {{-1, 1.0f, 0.2f}, {0, 1.0f, 0.2f}, {1, 0.6f, 0.2f}, {2, 0.2f, 0.6f}, {3, 0.0f, 0.6f}};
    // The catalogue's own food definition is changed in place through const_cast so that
    // UpdateEffectColour reads each stage; it is written back to 0 after the loop.
    SFoodDef& food = const_cast<SFoodDef&>(*k.data.GetFoodDef(item->m_nFoodId));
    for (const auto& c : kCases) {
      food.m_nTransformationStage = c.stage;
      for (bool diffAlpha : {true, false}) {
        grill.m_bEffectDiffAlpha = diffAlpha;
        grill.UpdateEffectColour();
        EXPECT_NEAR(grill.m_aEffectColour[0], c.colour, 1e-6f) << c.stage;
        // The fourth colour component stays 1.0 at every stage.
        EXPECT_FLOAT_EQ(grill.m_aEffectColour[3], 1.0f);
        EXPECT_NEAR(Red(*grill.m_pEffect), c.colour, 0.01f) << c.stage;
        EXPECT_FLOAT_EQ(MaterialAlpha(*grill.m_pEffect), diffAlpha ? c.diffAlpha : 1.0f) << c.stage;
      }
    }
    food.m_nTransformationStage = 0;
  });
}

TEST(CookingDevicesGL, ClearingTheKitchenStopsACookingGrill) {
  RunRenderEngine([] {
    SCookingKitchen k(kHotdogDay);
    CFoodTransformator& grill = k.Device(0);
    CIngredientSlot& spawner = k.Spawner("SausageRaw");
    ASSERT_TRUE(grill.Put(spawner.Take()));
    Cook(grill, 1);
    k.ClearLogs();
    // Clearing the level empties the grill, returns the sausage to its spawner's full pool, stops
    // the loop sound the grill indexes by m_nLoopSound, kills its effect and ends cooking.
    k.level.Clear();
    EXPECT_EQ(grill.m_pItem, nullptr);
    EXPECT_EQ(spawner.GetPool().GetFreeCount(), spawner.GetPool().GetCapacity());
    EXPECT_FALSE(k.sound[grill.m_nLoopSound].m_bPlaying);
    EXPECT_FALSE(grill.m_pEffect->IsAlive());
    EXPECT_FALSE(grill.m_bCooking);
  });
}
