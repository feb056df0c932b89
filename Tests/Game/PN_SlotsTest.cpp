/*
 * Exercises the kitchen's slots against a small catalogue. It covers ingredient spawners acting as
 * pools, which items each slot kind accepts, hover edges, highlight scaling, stacking foods onto a
 * dish in recipe order, sounds drawn on a put, and releasing dishes and containers back to their
 * pools. It also covers the money slot's coin timer, trails and spawner props. The fixture
 * registers dummy layouts, loads the catalogue and installs its sound player in the context. It
 * then creates one spawner of four items for each food. Spawner indexes that list by Food(name),
 * which relies on the ids of A to D being 0 to 3 in the order they are pushed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/Math/RandFloat.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Support/CaughtAssertions.h"
#include "Tests/Game/KitchenKit.h"

using namespace Pannato;

namespace {

// "Stack" puts a food twice: its second A needs B under it, and each A draws its own layer.
const char kCatalogue[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/></FoodTransformators><Ingredients>"
    "<Ingredient Name=\"A\" Price=\"1\"/><Ingredient Name=\"B\" Price=\"2\"/><Ingredient Name=\"C\" Price=\"4\"/>"
    "<Ingredient Name=\"D\" Price=\"8\" PutOnDishSound=\"sound_ketchup\"/></Ingredients><Dishes>"
    "<Dish Name=\"Stack\" Price=\"20\" Layout=\"Dish_Stack\"><Ingredients>"
    "<Ingredient Name=\"A\" Order=\"1\" IdInLayout=\"2\"/>"
    "<Ingredient Name=\"B\" Order=\"2\"><Requires Name=\"A\"/></Ingredient>"
    "<Ingredient Name=\"A\" Order=\"3\" IdInLayout=\"0\"><Requires Name=\"B\"/></Ingredient>"
    "<Ingredient Name=\"C\" Order=\"0\"/></Ingredients></Dish>"
    "<Dish Name=\"Pair\" Price=\"9\" Layout=\"Dish_Pair\"><Ingredients>"
    "<Ingredient Name=\"D\" Order=\"1\"/><Ingredient Name=\"C\" Order=\"2\"/></Ingredients></Dish>"
    "</Dishes></GameData>";

class SlotsTest : public CKitchenTest {
 protected:
  SlotsTest() {
    // The layer counts match the dishes: four objects for Stack's four entries and two for Pair's
    // two.
    AddDummyLayout("Dish_Stack", 4);
    AddDummyLayout("Dish_Pair", 2);
    AddDummyLayout("Foods", 4);
    LoadCatalogue(kCatalogue);
    // The context keeps a plain pointer to the fixture's player, so it is valid only while the
    // fixture lives.
    CContext::Get()->m_pSoundPlayer = &m_Sounds;
    for (const char* food : {"A", "B", "C", "D"}) {
      m_aSpawners.push_back(std::make_unique<CIngredientSlot>(&m_Scene, food, 4, Food(food), nullptr));
    }
  }

  CIngredientSlot& Spawner(const char* food) { return *m_aSpawners[size_t(Food(food))]; }
  CIngredient* Take(const char* food) { return Spawner(food).Take(); }

  // The visible flags of the plate's layers.
  static std::vector<bool> Layers(const CDish& dish) {
    std::vector<bool> layers;
    for (uint32_t i = 0; i < dish.GetNode()->GetObjectCount(); ++i)
      layers.push_back(dish.GetNode()->IsObjectVisible(i));
    return layers;
  }

  CSoundPlayer m_Sounds;
  std::vector<std::unique_ptr<CIngredientSlot>> m_aSpawners;
};

// The four items are numbered from the end, so taken[2] is A1 and taken[0] would be A3. Returns
// come back last in, first out: taken[3] before taken[1].
TEST_F(SlotsTest, PoolsLendTheLastReturnedFirstAndNothingWhenEmpty) {
  CIngredientSlot& a = Spawner("A");
  EXPECT_EQ(a.GetPool().GetFreeCount(), 4);
  std::vector<CIngredient*> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(a.Take());
  EXPECT_EQ(a.Take(), nullptr);
  EXPECT_TRUE(taken[0]->m_pNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  a.ReturnToPool(taken[1]);
  a.ReturnToPool(taken[3]);
  EXPECT_FALSE(taken[3]->m_pNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN) << "a returned item is not drawn";
  EXPECT_EQ(a.Take(), taken[3]);
  EXPECT_EQ(a.Take(), taken[1]);
  EXPECT_EQ(a.Take(), nullptr);
  EXPECT_EQ(std::string(taken[2]->m_pNode->m_szName.GetText()), "A1") << "pooled nodes are numbered from the end";
}

TEST_F(SlotsTest, EachSlotKindTakesWhatItShould) {
  CDishSlot emptyList(&m_Scene);
  CDishSlot onlyC(&m_Scene);
  onlyC.m_aAccepts = {Food("C")};
  CContainer container(&m_Scene);
  container.SetNode(new Kestrom::CSprite3DNode("container"), "Game");
  container.m_aAccepts = {Food("A")};
  CContainer noList(&m_Scene);
  noList.SetNode(new Kestrom::CSprite3DNode("no list"), "Game");
  CTrashSlot trash(&m_Scene);
  CCustomerSlot customer(&m_Scene);
  CFoodTransformator device(&m_Scene);
  CSlot plain(&m_Scene);
  CDishSlot plate(&m_Scene);
  ITakeable* dish = &plate.GetDish();

  // Rows run in order and depend on the ones before. For example, C opens Stack at Order 0, so a
  // slot with no list accepts it, while B requires A under it and is refused. noList holds the
  // dish once it accepts it, and container holds the A it accepts; later rows and the checks after
  // the loop rely on both.
  const struct {
    CSlot* slot;
    const char* food;  // null: the dish
    bool accepted;
    const char* what;
  } kCases[] = {
      {&Spawner("A"), "A", true, "a spawner takes its own food back"},
      {&Spawner("A"), "B", false, "a spawner refuses another food"},
      {&Spawner("A"), nullptr, false, "a spawner refuses a dish"},
      {&emptyList, "C", true, "a dish slot without a list takes what a recipe continues"},
      {&emptyList, "B", false, "a dish slot refuses what no recipe continues"},
      {&onlyC, "A", false, "a dish slot refuses a food outside its list"},
      {&emptyList, nullptr, false, "a dish slot refuses a dish"},
      {&noList, "A", false, "a container without a list refuses every ingredient"},
      {&noList, nullptr, true, "an empty container takes a dish without a list"},
      {&noList, "A", false, "a full container refuses"},
      {&container, "B", false, "a container refuses a food outside its list"},
      {&container, "A", true, "a container takes a food of its list"},
      {&container, nullptr, false, "a full container refuses a dish"},
      {&trash, "D", true, "the trash takes an ingredient"},
      {&trash, nullptr, true, "the trash takes a dish"},
      {&customer, "A", false, "a customer place takes nothing"},
      {&device, nullptr, false, "a device refuses a dish"},
      {&plain, "A", false, "a plain slot takes nothing"},
  };
  for (const auto& c : kCases) {
    // A null food stands for the plate's dish, the same ITakeable on every row.
    ITakeable* item = c.food ? static_cast<ITakeable*>(Take(c.food)) : dish;
    EXPECT_EQ(c.slot->Put(item), c.accepted) << c.what;
  }
  // After the loop the container still holds the A it accepted, moved to the container node's x.
  auto* held = static_cast<CIngredient*>(container.m_pItem);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->m_nFoodId, Food("A"));
  EXPECT_FLOAT_EQ(held->m_pNode->GetPosition().x, container.GetNode()->GetPosition().x);
}

TEST_F(SlotsTest, AMoneySlotAssertsAndRefusesAPut) {
  CMoneySlot slot(&m_Scene);
  // Records the assertion message instead of stopping the test, so both the refusal and the
  // message can be checked.
  SCaughtAssertions caught;
  EXPECT_FALSE(slot.Put(Take("A")));
  EXPECT_EQ(caught.messages, std::vector<std::string>{"cannot put in money slot"});
}

TEST_F(SlotsTest, HoverEdgesLastOnlyTheFrameOfAChange) {
  CSlot slot(&m_Scene);
  auto* node = new Kestrom::CSprite3DNode("slot");
  node->SetPosition({1.0f, 1.0f, 0.0f, 0.0f});
  node->GetSpriteData().SetSize(0.5f, 0.5f);
  slot.SetNode(node, "Game");
  // As the rows show, the 0.5 sprite around (1, 1) spans 0.75 to 1.25, and a point on its edge,
  // such as x 1.25 or y 0.75, counts as outside. Began and ended are true only on the frame where
  // the hover result changes.
  const struct {
    float x, y;
    bool hovered, began, ended;
  } kFrames[] = {{0.0f, 0.0f, false, false, false}, {1.25f, 1.0f, false, false, false},
                 {1.2f, 1.1f, true, true, false},   {1.0f, 1.0f, true, false, false},
                 {1.0f, 0.75f, false, false, true}, {0.0f, 0.0f, false, false, false}};
  int frame = 0;
  for (const auto& f : kFrames) {
    EXPECT_EQ(slot.UpdateHover(f.x, f.y), f.hovered) << frame;
    EXPECT_EQ(slot.m_Hover.m_bBegan, f.began) << frame;
    EXPECT_EQ(slot.m_Hover.m_bEnded, f.ended) << frame;
    ++frame;
  }
}

// The plate grows through its node's X and Z scale fields, while the device grows the held item's
// m_Scale; switching the highlight off returns both to 1.
TEST_F(SlotsTest, HighlightGrowsThePlateAndTheDevicesItem) {
  CDishSlot plate(&m_Scene);
  plate.SetHighlight(true);
  EXPECT_FLOAT_EQ(plate.GetDish().GetNode()->m_fScaleX, 1.25f);
  EXPECT_FLOAT_EQ(plate.GetDish().GetNode()->m_fScaleZ, 1.25f);
  plate.SetHighlight(false);
  EXPECT_FLOAT_EQ(plate.GetDish().GetNode()->m_fScaleY, 1.0f);
  CFoodTransformator device(&m_Scene);
  device.m_pItem = Take("A");
  device.SetHighlight(true);
  EXPECT_FLOAT_EQ(device.m_pItem->m_pNode->m_Scale.y, 1.25f);
  device.SetHighlight(false);
  EXPECT_FLOAT_EQ(device.m_pItem->m_pNode->m_Scale.x, 1.0f);
}

// Traced for A, B, A: the first A takes the entry with IdInLayout 2, and B, which requires A,
// shows layer 1. The second A, needing B under it, takes IdInLayout 0, giving true, true, true,
// false. C lights layer 3. B alone is refused, since it requires A, and the dish keeps no layout.
// On any refusal the dish holds one ingredient fewer than the foods tried.
TEST_F(SlotsTest, AFoodPutTwiceOnADishUsesItsEntriesInTurn) {
  const struct {
    std::vector<const char*> foods;
    bool lastAccepted;
    std::vector<bool> layers;
  } kCases[] = {
      {{"B"}, false, {}},
      {{"A"}, true, {false, false, true, false}},
      {{"A", "C"}, true, {false, false, true, true}},
      {{"A", "C", "B"}, false, {false, false, true, true}},
      {{"A", "B", "A"}, true, {true, true, true, false}},
  };
  for (const auto& c : kCases) {
    CDishSlot slot(&m_Scene);
    CDish& dish = slot.GetDish();
    bool accepted = false;
    for (const char* food : c.foods) accepted = slot.Put(Take(food));
    EXPECT_EQ(accepted, c.lastAccepted) << c.foods.size();
    EXPECT_EQ(dish.GetIngredients().size(), c.foods.size() - (accepted ? 0 : 1)) << c.foods.size();
    EXPECT_EQ(Layers(dish), c.layers) << c.foods.size();
    EXPECT_FALSE(dish.IsRecognised());
    // Each case starts from full pools because Release hands the dish's ingredients back to their
    // spawners.
    dish.Release();
  }
  CDishSlot slot(&m_Scene);
  // A, B, A, C fills all four Stack entries, so the dish is recognised. Its value is the
  // ingredients' prices from the catalogue, 1 + 2 + 1 + 4 = 8, not the dish price of 20.
  for (const char* food : {"A", "B", "A", "C"}) ASSERT_TRUE(slot.Put(Take(food))) << food;
  EXPECT_TRUE(slot.GetDish().IsRecognised());
  EXPECT_EQ(slot.GetDish().GetDishId(), m_GameData.GetDishId("Stack"));
  EXPECT_EQ(Layers(slot.GetDish()), (std::vector<bool>{true, true, true, true}));
  EXPECT_FLOAT_EQ(slot.GetDish().GetIngredientsValue(), 8.0f);
  EXPECT_TRUE(slot.GetDish().GetNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}

TEST_F(SlotsTest, APutOnADishDrawsARandomSoundOnlyForAFoodWithoutOneWithSoundOffToo) {
  for (bool soundOn : {true, false}) {
    m_Sounds.SetSoundEnabled(soundOn);
    CDishSlot slot(&m_Scene);
    slot.m_aAccepts = {Food("C"), Food("D")};
    // Reseeding to 7 and drawing again after the puts must give the sequence's second number, so
    // exactly one draw happened. A, refused by the list, draws nothing, and D names sound_ketchup
    // and draws nothing. C has no sound of its own and draws one random number. The same count
    // holds with sound off.
    SeedRandom(7);
    RandInt();
    const int second = RandInt();
    SeedRandom(7);
    EXPECT_FALSE(slot.Put(Take("A"))) << "refused by the list before any sound";
    ASSERT_TRUE(slot.Put(Take("D")));
    ASSERT_TRUE(slot.Put(Take("C")));
    EXPECT_EQ(RandInt(), second) << soundOn;
    EXPECT_TRUE(slot.GetDish().IsRecognised());
    EXPECT_EQ(slot.GetDish().GetDishId(), m_GameData.GetDishId("Pair"));
    slot.GetDish().Release();
  }
}

TEST_F(SlotsTest, ReleasingADishReturnsItsIngredientsAsTheyWere) {
  CDishSlot slot(&m_Scene);
  slot.m_vPlace = {0.5f, -0.5f, 0.0f, 0.0f};
  std::vector<CIngredient*> items;
  for (const char* food : {"A", "B", "A"}) {
    items.push_back(Take(food));
    ASSERT_TRUE(slot.Put(items.back()));
  }
  // The first item is left as a pick-up leaves it: glowing, flipped, unculled, offset and
  // part-cooked. Release must reset each of these and hide the item, while the empty dish keeps
  // the slot's place x of 0.5.
  items[0]->m_pNode->m_bGlowing = true;
  items[0]->m_pNode->m_Scale = {1.0f, -1.0f, 0.0f, 0.0f};  // as a pick-up flip leaves it
  items[0]->m_pNode->m_nFlags &= ~Kestrom::SCENE_NODE_CULLED;
  items[0]->m_pNode->m_Offset = {0.1f, 0.1f, 0.0f, 0.0f};
  items[0]->m_fCookingTimer = 3.0f;
  CDish& dish = slot.GetDish();
  dish.Release();
  EXPECT_EQ(dish.GetDishId(), -1);
  EXPECT_TRUE(dish.GetIngredients().empty());
  EXPECT_FALSE(dish.GetNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_EQ(dish.GetNode()->GetLayoutResource(), nullptr);
  EXPECT_FLOAT_EQ(dish.GetNode()->m_fX, 0.5f);
  EXPECT_EQ(Spawner("A").GetPool().GetFreeCount(), 4);
  EXPECT_EQ(Spawner("B").GetPool().GetFreeCount(), 4);
  const CIngredient& first = *items[0];
  EXPECT_FALSE(first.m_pNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_FALSE(first.m_pNode->m_bGlowing);
  EXPECT_FLOAT_EQ(first.m_pNode->m_Scale.x, 1.0f);
  EXPECT_FLOAT_EQ(first.m_pNode->m_Scale.y, 1.0f);
  EXPECT_TRUE(first.m_pNode->m_nFlags & Kestrom::SCENE_NODE_CULLED);
  EXPECT_FLOAT_EQ(first.m_pNode->m_Offset.x, 0.0f);
  EXPECT_FLOAT_EQ(first.m_fCookingTimer, 0.0f);
  EXPECT_EQ(first.m_pTrail, nullptr);
}

TEST_F(SlotsTest, AContainerReleasesWhatItHolds) {
  CContainer container(&m_Scene);
  container.SetNode(new Kestrom::CSprite3DNode("container"), "Game");
  container.m_aAccepts = {Food("B")};
  CIngredient* item = Take("B");
  ASSERT_TRUE(container.Put(item));
  item->m_nFoodId = Food("C");  // cooked meanwhile: it goes back as its spawner's food
  // ReleaseItem puts back the spawner's food id, so the item returns to the B pool although its id
  // was changed to C.
  container.ReleaseItem();
  EXPECT_EQ(container.m_pItem, nullptr);
  EXPECT_EQ(item->m_nFoodId, Food("B"));
  EXPECT_EQ(Spawner("B").GetPool().GetFreeCount(), 4);
}

TEST_F(SlotsTest, TheCoinSpinsDuringTheLastTwoOfEveryTwelveUnits) {
  Kestrom::SLayoutObject coin(Kestrom::SLayoutObject::kAnimatedSprite);
  std::unique_ptr<Kestrom::CTextureAnimation> animation(Kestrom::CTextureAnimation::Create(4, nullptr, 1, 4));
  coin.m_pAnimation = animation.get();
  CMoneySlot slot(&m_Scene);
  slot.SetCoinNode(new CSpriteLayoutObj("MoneySlotProp", &coin), "Game");
  // UpdateCoin adds twice dt to m_fCoinTime while the coin is shown. A hidden coin rests at 8
  // whatever dt is.
  slot.UpdateCoin(1.0f);
  EXPECT_FLOAT_EQ(slot.m_fCoinTime, 8.0f) << "a hidden coin rests";
  SetNodeShown(*slot.GetCoinNode(), true);
  const struct {
    float dt;  // half the units it adds
    float time, progress;
  } kSteps[] = {{0.0f, 8.0f, 0.0f}, {1.25f, 10.5f, 0.5f}, {0.5f, 11.5f, 0.5f}, {0.35f, 12.2f, 0.0f}};
  for (const auto& s : kSteps) {
    slot.UpdateCoin(s.dt);
    EXPECT_NEAR(slot.m_fCoinTime, s.time, 1e-5f);
    EXPECT_NEAR(animation->GetProgress(), s.progress, 1e-5f) << s.time;
  }
  EXPECT_TRUE(animation->IsPlaying());
  slot.m_fMoney = 5.0f;
  slot.m_fTip = 1.0f;
  // Reset puts the timer back to 8, clears money and tip, and hides the coin.
  slot.Reset();
  EXPECT_FLOAT_EQ(slot.m_fCoinTime, 8.0f);
  EXPECT_FLOAT_EQ(slot.m_fMoney, 0.0f);
  EXPECT_FLOAT_EQ(slot.m_fTip, 0.0f);
  EXPECT_FALSE(slot.GetCoinNode()->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
}

TEST_F(SlotsTest, ATrailFollowsItsItemForItsTimeOnly) {
  CEffectGroup trail(1);
  CIngredient& item = *Take("A");
  // Updating the spawner advances its items' trail time. The trail is kept while that time is at
  // most the duration, 0.5 + 1.5 = 2.0, and dropped once it passes it at 2.01. Release drops a
  // running trail as well.
  item.StartTrailEffect(&trail, 2.0f);
  item.m_pSpawner->Update(0.5f);
  EXPECT_EQ(item.m_pTrail, &trail);
  EXPECT_FLOAT_EQ(item.m_fTrailTime, 0.5f);
  item.m_pSpawner->Update(1.5f);
  EXPECT_EQ(item.m_pTrail, &trail) << "kept up to its duration";
  item.m_pSpawner->Update(0.01f);
  EXPECT_EQ(item.m_pTrail, nullptr);
  item.StartTrailEffect(&trail, 3.0f);
  item.Release();
  EXPECT_EQ(item.m_pTrail, nullptr);
}

TEST_F(SlotsTest, ASpawnersPropsGrowWhileItIsHoveredAndShowByLevel) {
  CIngredientSlot& spawner = Spawner("B");
  auto* node = new Kestrom::CSprite3DNode("spawner");
  node->GetSpriteData().SetSize(1.0f, 1.0f);
  spawner.SetNode(node, "Game");
  // Props are added for levels 0, 1 and 1, and ShowPropsOfLevel(1) shows those of level 1 but not
  // the level 0 one.
  for (int32_t upgrade : {0, 1, 1}) spawner.AddProp(new CSpriteLayoutObj("prop", nullptr), upgrade);
  spawner.ShowPropsOfLevel(1);
  const std::vector<CIngredientSlot::SProp>& props = spawner.GetProps();
  EXPECT_FALSE(props[0].m_pNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  EXPECT_TRUE(props[2].m_pNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN);
  // Hovering inside the 1 × 1 spawner sprite gives its props a scale of 1.2 after one update, and
  // hovering outside brings them back to 1.
  spawner.UpdateHover(0.1f, 0.1f);
  spawner.Update(0.1f);
  EXPECT_FLOAT_EQ(props[1].m_pNode->m_Scale.x, 1.2f);
  spawner.UpdateHover(2.0f, 0.1f);
  spawner.Update(0.1f);
  EXPECT_FLOAT_EQ(props[1].m_pNode->m_Scale.y, 1.0f);
}

}  // namespace
