/*
 * Tests the catalogue that CGameData builds from the game data file: every device, food, dish and
 * customer gets an id from its place in the file, and names are looked up without regard to case.
 * The tests also cover each food's stages, flags, upgrades, sounds and layout links, and dish
 * matching against a plate's items. Files that are malformed, dangling or out of range end the
 * process with a message naming the file and the entry. The fixture installs its resource manager
 * as the global one and fills a virtual folder that Load reads. The folder must be mounted, and
 * for the demo the resource list loaded, before Load runs.
 */
#include "Src/Game/PN_GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Src/Game/PN_SoundIds.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"

using namespace Pannato;

namespace {

// The resource list LoadDemo loads before the catalogue, so the layouts and textures the catalogue
// names already exist when it links them.
const char kResourceList[] = "App/Configs/Pannato_Resources.xml";
// The path Load reads. LoadFile and the death tests write their own text under it.
const char kGameData[] = "App/Configs/GameData.xml";

// A game data file of the given foods and dishes around the demo's two devices.
std::string DataFile(const std::string& foods, const std::string& dishes = "", const std::string& rest = "") {
  // Grill and Fryer always come first, so in every file built here they are devices 0 and 1. The
  // foods and dishes text is pasted in raw, and rest goes after the dishes, for example a
  // Customers block.
  return "<GameData><FoodTransformators><Transformator Name=\"Grill\"/><Transformator Name=\"Fryer\"/>"
         "</FoodTransformators><Ingredients>" +
         foods + "</Ingredients><Dishes>" + dishes + "</Dishes>" + rest + "</GameData>";
}

// The demo catalogue's dishes in file order: the first kitchen's, then the later kitchens'.
const char* const kDemoDishes[] = {"Hamburger",   "HamburgerSalad", "Hotdog",       "HotdogKetchup", "EggToast",
                                   "SausageMash", "BigBreakfast",   "PancakeJam",   "PancakeCream",  "SteakPlate",
                                   "FishPlate",   "SturgeonPlate",  "OctopusPlate", "GalaPlate"};
// Match turns a dish id back into a name by indexing this array, so the array must keep the
// catalogue's dish order and hold all 14 dishes.
const int32_t kDemoDishCount = int32_t(std::size(kDemoDishes));
// The request scale the demo gives its dishes, as against the default of 1 that a dish without one
// gets.
const float kDishRequestScale = 0.45f;

// The catalogue over every real resource kind. The demo cases load the game's own resource
// list from the demo content, so the catalogue holds the layouts that list loads.
class GameDataTest : public testing::Test {
 protected:
  // Load finds layouts, textures and sounds through the global manager, so it must point at this
  // fixture's manager. The destructor clears it so no later test reaches a destroyed one.
  GameDataTest() { Kestrom::CResourceManager::SetGlobal(&m_Resources.Manager()); }
  ~GameDataTest() override { Kestrom::CResourceManager::SetGlobal(nullptr); }

  // The order matters: mount the content, load the resource list, then the catalogue, whose layout
  // names must resolve against the loaded list. packed picks the packed or loose form of the demo
  // content.
  void LoadDemo(bool packed) {
    MountDemoContent(m_Folder, packed);
    m_Resources.LoadList(kResourceList);
    m_Data.Load();
  }

  // No resource list is loaded here, so any Layout attribute in the text names something absent.
  // The death tests rely on that.
  void LoadFile(const std::string& text) {
    m_Folder.Add(kGameData, text);
    m_Folder.Mount(false);
    m_Data.Load();
  }

  // The returned pointer is compared by identity with the pointers the catalogue stored.
  Kestrom::CResourceLayout2D* Layout(const char* name) {
    return Kestrom::GetLayout2DResource(&m_Resources.Manager(), name);
  }

  // An unknown food name becomes -1 before matching. The results keep MatchDishes' order, and each
  // dish id is named through kDemoDishes, so this only serves the demo catalogue.
  std::vector<std::pair<std::string, bool>> Match(const std::vector<const char*>& foods) const {
    std::vector<int32_t> ids;
    for (const char* food : foods) ids.push_back(m_Data.GetFoodId(food));
    std::vector<SDishMatch> matches;
    m_Data.MatchDishes(ids, matches);
    std::vector<std::pair<std::string, bool>> named;
    // A dish id of 14 or more would index past kDemoDishes.
    for (const SDishMatch& match : matches) named.emplace_back(kDemoDishes[match.m_nDishId], match.m_bComplete);
    return named;
  }

  // The virtual folder whose files Load reads. Each death-test case adds its text again under the
  // same path and mounts again before loading.
  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
  CGameData m_Data;
};

// The bool parameter is LoadDemo's packed flag.
class DemoGameDataTest : public GameDataTest, public testing::WithParamInterface<bool> {};

TEST_P(DemoGameDataTest, NumbersEverythingInFileOrder) {
  LoadDemo(GetParam());
  EXPECT_EQ(m_Data.GetDeviceId("Grill"), 0);
  EXPECT_EQ(m_Data.GetDeviceId("Fryer"), 1);
  const char* const foods[] = {"BreadHamburger", "BreadHotDog", "HamBurned",  "Ham",   "HamRaw",
                               "SausageBurned",  "Sausage",     "SausageRaw", "Fries", "Potatoes",
                               "FastFoodSalad",  "Ketchup",     "Cola",       "Nuts"};
  // The first kitchen's 14 foods take ids 0 to 13, and each definition's m_nId equals its index.
  for (int32_t id = 0; id < 14; ++id) {
    EXPECT_EQ(m_Data.GetFoodId(foods[id]), id) << foods[id];
    ASSERT_NE(m_Data.GetFoodDef(id), nullptr);
    EXPECT_EQ(m_Data.GetFoodDef(id)->m_nId, id);
  }
  // The later kitchens' entries follow the first kitchen's.
  EXPECT_EQ(m_Data.GetDeviceId("Stove"), 2);
  // Numbering runs on across kitchens: CanteenSoup follows the first kitchen's 14 foods as id 14,
  // and there are 57 foods in all.
  EXPECT_EQ(m_Data.GetFoodId("CanteenSoup"), 14);
  EXPECT_EQ(m_Data.GetFoodCount(), 57);
  for (int32_t id = 0; id < kDemoDishCount; ++id) EXPECT_EQ(m_Data.GetDishId(kDemoDishes[id]), id) << kDemoDishes[id];
  EXPECT_EQ(m_Data.GetDishCount(), kDemoDishCount);
  EXPECT_EQ(m_Data.GetCustomerId("Girl"), 0);
  EXPECT_EQ(m_Data.GetCustomerId("Grandpa"), 2);
  EXPECT_EQ(m_Data.GetCustomerId("Worker"), 3);
  EXPECT_EQ(m_Data.GetCustomerCount(), 11);

  // Lookups ignore case but need the whole name. "Bread" is only a prefix and gives -1, as does a
  // null name.
  EXPECT_EQ(m_Data.GetFoodId("breadhamburger"), 0);
  EXPECT_EQ(m_Data.GetFoodId("BREADHAMBURGER"), 0);
  EXPECT_EQ(m_Data.GetFoodId("Bread"), -1);
  EXPECT_EQ(m_Data.GetDishId("Pizza"), -1);
  EXPECT_EQ(m_Data.GetDeviceId("Microwave"), -1);
  EXPECT_EQ(m_Data.GetCustomerId("Dog"), -1);
  EXPECT_EQ(m_Data.GetFoodId(nullptr), -1);
  // The getters check both ends: 57 is one past the last food, and -1 is below the first.
  EXPECT_EQ(m_Data.GetFoodDef(57), nullptr);
  EXPECT_EQ(m_Data.GetFoodDef(-1), nullptr);
  EXPECT_EQ(m_Data.GetDishDef(kDemoDishCount), nullptr);
  EXPECT_EQ(m_Data.GetCustomerDef(11), nullptr);
}

TEST_P(DemoGameDataTest, ReadsStagesFlagsUpgradesAndLayouts) {
  LoadDemo(GetParam());
  const int32_t grill = m_Data.GetDeviceId("Grill");
  const int32_t fryer = m_Data.GetDeviceId("Fryer");
  // A stage is what one device does to one food. Raw sausage on the grill takes 4 s and becomes
  // Sausage. Ham on the grill goes on to HamBurned.
  const SStageEntry* stage = m_Data.GetStage(m_Data.GetFoodId("SausageRaw"), grill);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->m_nDeviceId, grill);
  EXPECT_FLOAT_EQ(stage->m_fTime, 4.0f);
  EXPECT_EQ(stage->m_nResultId, m_Data.GetFoodId("Sausage"));
  EXPECT_EQ(m_Data.GetStage(m_Data.GetFoodId("Ham"), grill)->m_nResultId, m_Data.GetFoodId("HamBurned"));
  EXPECT_EQ(m_Data.GetStage(m_Data.GetFoodId("Potatoes"), fryer)->m_nResultId, m_Data.GetFoodId("Fries"));
  // A food the device has no stage for gives null, as does food id -1.
  EXPECT_EQ(m_Data.GetStage(m_Data.GetFoodId("BreadHamburger"), grill), nullptr);
  EXPECT_EQ(m_Data.GetStage(m_Data.GetFoodId("Sausage"), fryer), nullptr);
  EXPECT_EQ(m_Data.GetStage(-1, grill), nullptr);

  // Flags read as 1, and the cursor offset comes from an "x;y" pair, here 0.1 and -0.2.
  const SFoodDef& hamRaw = *m_Data.GetFoodDef(m_Data.GetFoodId("HamRaw"));
  EXPECT_EQ(hamRaw.m_bFlipOnPickup, 1);
  EXPECT_FLOAT_EQ(hamRaw.m_vCursorOffset.x, 0.1f);
  EXPECT_FLOAT_EQ(hamRaw.m_vCursorOffset.y, -0.2f);
  EXPECT_EQ(hamRaw.m_nTransformationStage, 0);
  EXPECT_EQ(hamRaw.m_pLayout, Layout("Foods"));
  EXPECT_STREQ(hamRaw.m_szObject.GetText(), "HamRaw");
  const SFoodDef& cola = *m_Data.GetFoodDef(m_Data.GetFoodId("Cola"));
  EXPECT_EQ(cola.m_bCannotThrowOut, 1);
  EXPECT_FLOAT_EQ(cola.m_vRequestScale.x, 0.6f);
  EXPECT_FLOAT_EQ(cola.m_vRequestScale.y, 0.6f);
  const SFoodDef& nuts = *m_Data.GetFoodDef(m_Data.GetFoodId("Nuts"));
  EXPECT_EQ(nuts.m_bFree, 1);
  EXPECT_EQ(nuts.m_bHideCursor, 1);

  const SFoodDef& fries = *m_Data.GetFoodDef(m_Data.GetFoodId("Fries"));
  // Fries has four levels. Level 0 costs nothing to reach, and each level carries its own price,
  // cost, layout and object, for example "Fries_2" at level 2.
  ASSERT_EQ(fries.m_aUpgrades.size(), 4u);
  const float prices[] = {2, 3, 4, 5};
  const float costs[] = {0, 40, 80, 150};
  for (size_t level = 0; level < 4; ++level) {
    EXPECT_FLOAT_EQ(fries.m_aUpgrades[level].m_fPrice, prices[level]);
    EXPECT_FLOAT_EQ(fries.m_aUpgrades[level].m_fUpgradeCost, costs[level]);
    EXPECT_EQ(fries.m_aUpgrades[level].m_pLayout, Layout("Foods"));
  }
  EXPECT_STREQ(fries.m_aUpgrades[2].m_szObject.GetText(), "Fries_2");
  EXPECT_EQ(fries.m_nOnServeSound, FindEffectSoundId("sound_serve_fries"));

  // HamburgerSalad links its own layout, Dish_HamburgerSalad, and the demo's request scale.
  const SDishDef& salad = *m_Data.GetDishDef(m_Data.GetDishId("HamburgerSalad"));
  EXPECT_EQ(salad.m_pLayout, Layout("Dish_HamburgerSalad"));
  EXPECT_FLOAT_EQ(salad.m_vRequestScale.x, kDishRequestScale);
  EXPECT_FLOAT_EQ(salad.m_vRequestScale.y, kDishRequestScale);
  ASSERT_EQ(salad.m_aRecipe.size(), 3u);
  // The second recipe entry is Ham, placed second and needing BreadHamburger on the plate first.
  EXPECT_EQ(salad.m_aRecipe[1].m_nFoodId, m_Data.GetFoodId("Ham"));
  EXPECT_EQ(salad.m_aRecipe[1].m_nOrder, 1);
  EXPECT_EQ(salad.m_aRecipe[1].m_nIdInLayout, 1);
  EXPECT_EQ(salad.m_aRecipe[1].m_aRequires, std::vector<int32_t>{m_Data.GetFoodId("BreadHamburger")});
  // The recipe's m_nIdInLayout must equal the index of the same-named object in the dish layout,
  // and that object must show the Food_Ham texture.
  const Kestrom::SLayoutObject* ham = salad.m_pLayout->GetLayout()->Find("Ham");
  ASSERT_NE(ham, nullptr);
  EXPECT_EQ(ham->m_nIndex, salad.m_aRecipe[1].m_nIdInLayout);
  EXPECT_EQ(ham->m_pTextureJptResource, Kestrom::GetTextureJptResource(&m_Resources.Manager(), "Food_Ham"));
  EXPECT_EQ(m_Data.GetCustomerDef(m_Data.GetCustomerId("Boy"))->m_pLayout, Layout("Customer_Boy"));
}

// The game's layouts load with their pictures, and whatever the catalogue draws from them
// is there: a food's and each upgrade's object, a recipe's object number, a customer's faces.
TEST_P(DemoGameDataTest, EverythingItDrawsIsInItsLoadedLayout) {
  LoadDemo(GetParam());
  // The shared Foods layout, then each dish's and each customer's layout.
  std::vector<const Kestrom::CResourceLayout2D*> layouts{Layout("Foods")};
  for (int32_t id = 0; id < m_Data.GetDishCount(); ++id) layouts.push_back(m_Data.GetDishDef(id)->m_pLayout);
  for (int32_t id = 0; id < m_Data.GetCustomerCount(); ++id) layouts.push_back(m_Data.GetCustomerDef(id)->m_pLayout);
  for (const Kestrom::CResourceLayout2D* resource : layouts) {
    ASSERT_NE(resource, nullptr);
    const char* name = resource->GetNameKey();
    // A layout that is not loaded would have no objects to check, so this stops the test at once.
    ASSERT_TRUE(resource->IsLoaded()) << name;
    const Kestrom::CLayout2D* layout = resource->GetLayout();
    EXPECT_GT(layout->GetCount(), 0u) << name;
    for (uint32_t i = 0; i < layout->GetCount(); ++i) {
      // Every object in every layout must have its picture bound.
      EXPECT_NE(layout->GetObject(i)->m_pTexture, nullptr) << name << " " << layout->GetObject(i)->m_szName.GetText();
    }
  }
  // ASSERT_NE inside the lambda returns only from the lambda, so a null layout fails this one
  // check while the loops go on.
  const auto expectObject = [](const Kestrom::CResourceLayout2D* layout, const CStr& object) {
    ASSERT_NE(layout, nullptr) << object.GetText();
    EXPECT_NE(layout->GetLayout()->Find(object.GetText()), nullptr) << object.GetText();
  };
  for (int32_t id = 0; id < m_Data.GetFoodCount(); ++id) {
    const SFoodDef& food = *m_Data.GetFoodDef(id);
    expectObject(food.m_pLayout, food.m_szObject);
    for (const SUpgradeEntry& upgrade : food.m_aUpgrades) expectObject(upgrade.m_pLayout, upgrade.m_szObject);
  }
  for (int32_t id = 0; id < m_Data.GetDishCount(); ++id) {
    const SDishDef& dish = *m_Data.GetDishDef(id);
    ASSERT_NE(dish.m_pLayout, nullptr) << id;
    for (const SRecipeEntry& entry : dish.m_aRecipe) {
      // The cast makes an unset index of -1 into 4294967295, which fails the comparison, so every
      // demo recipe entry must name a real object.
      EXPECT_LT(uint32_t(entry.m_nIdInLayout), dish.m_pLayout->GetLayout()->GetCount()) << id;
    }
  }
  for (int32_t id = 0; id < m_Data.GetCustomerCount(); ++id) {
    const Kestrom::CResourceLayout2D* looks = m_Data.GetCustomerDef(id)->m_pLayout;
    // Each customer layout must hold all three faces.
    for (const char* face : {"root/Happy", "root/Idle", "root/Angry"}) expectObject(looks, face);
  }
}

TEST_P(DemoGameDataTest, MatchesTheItemsOfAPlateWithDishesInDishOrder) {
  LoadDemo(GetParam());
  using Matches = std::vector<std::pair<std::string, bool>>;
  struct SCase {
    std::vector<const char*> foods;
    Matches dishes;
  };
  // An empty plate leaves every demo dish as a candidate and none complete, since every demo dish
  // has a recipe.
  Matches everyDish;
  for (const char* dish : kDemoDishes) everyDish.emplace_back(dish, false);
  // The plate order does not matter: Ham then bread completes Hamburger, with HamburgerSalad still
  // open. Results follow dish order, not plate order. Two breads, Cola alone, or hot dog bread
  // with ham fit no recipe and give nothing.
  const SCase cases[] = {
      {{}, everyDish},
      {{"BreadHamburger"}, {{"Hamburger", false}, {"HamburgerSalad", false}}},
      {{"Ham", "BreadHamburger"}, {{"Hamburger", true}, {"HamburgerSalad", false}}},
      {{"BreadHamburger", "Ham", "FastFoodSalad"}, {{"HamburgerSalad", true}}},
      {{"Sausage", "BreadHotDog"}, {{"Hotdog", true}, {"HotdogKetchup", false}}},
      {{"BreadHamburger", "BreadHamburger"}, {}},
      {{"Cola"}, {}},
      {{"BreadHotDog", "Ham"}, {}},
      {{"Toast", "Egg"}, {{"EggToast", true}, {"BigBreakfast", false}}},
      {{"Sausage"}, {{"Hotdog", false}, {"HotdogKetchup", false}, {"SausageMash", false}, {"BigBreakfast", false}}},
      {{"VipSturgeon", "Lemon"}, {{"SturgeonPlate", true}, {"GalaPlate", false}}},
  };
  // The cases have no names, so the food count tells a failure's case apart.
  for (const SCase& c : cases) EXPECT_EQ(Match(c.foods), c.dishes) << c.foods.size() << " foods";
}

// testing::Bool runs every demo case twice, first loose (false), then packed (true).
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, DemoGameDataTest, testing::Bool());

TEST_F(GameDataTest, TakesDefaultsForAbsentAttributesAndOnlyTrueForFlags) {
  // Food A spells its four flags as "true", "yes", "1" and "TRUE". The test expects all four still
  // to read 0.
  LoadFile(DataFile(
      "<Ingredient Name=\"Plain\"/>"
      "<Ingredient Name=\"A\" Free=\"true\" HideCursor=\"yes\" FlipOnPickup=\"1\" CannotThrowOut=\"TRUE\"/>"
      "<Ingredient Name=\"B\" PutOnDishSound=\"SOUND_BREAD_PUT_ON_DISH\" OnServeSound=\"sound_Bread_put_on_dish\"/>",
      "<Dish Name=\"Empty\"/>", "<Customers><Customer Name=\"Anyone\"/></Customers>"));
  // The defaults are price 0, stage -1, offset 0 and request scale 1. Every sound is 0, the layout
  // is null, and there are no stages or upgrades.
  const SFoodDef& plain = *m_Data.GetFoodDef(0);
  EXPECT_EQ(plain.m_fPrice, 0.0f);
  EXPECT_EQ(plain.m_nTransformationStage, -1);
  EXPECT_EQ(plain.m_vCursorOffset.x, 0.0f);
  EXPECT_EQ(plain.m_vCursorOffset.y, 0.0f);
  EXPECT_EQ(plain.m_vRequestScale.x, 1.0f);
  EXPECT_EQ(plain.m_vRequestScale.y, 1.0f);
  EXPECT_EQ(plain.m_nPutOnTransformatorSound, 0);
  EXPECT_EQ(plain.m_nPutOnDishSound, 0);
  EXPECT_EQ(plain.m_nOnTransformedSound, 0);
  EXPECT_EQ(plain.m_nOnServeSound, 0);
  EXPECT_EQ(plain.m_pLayout, nullptr);
  EXPECT_EQ(plain.m_aStages.GetCount(), 0u);
  EXPECT_TRUE(plain.m_aUpgrades.empty());
  // A food without stages gives null for any device, here device 0.
  EXPECT_EQ(m_Data.GetStage(0, 0), nullptr);

  const SFoodDef& a = *m_Data.GetFoodDef(1);
  EXPECT_EQ(a.m_bFree + a.m_bHideCursor + a.m_bFlipOnPickup + a.m_bCannotThrowOut, 0);
  // The two spellings of the same sound give one id, so sound names are matched regardless of
  // case.
  EXPECT_EQ(m_Data.GetFoodDef(2)->m_nPutOnDishSound, 24);
  EXPECT_EQ(m_Data.GetFoodDef(2)->m_nOnServeSound, 24);

  // A dish without a recipe is complete with no items, and a candidate of nothing else.
  std::vector<SDishMatch> matches;
  // The only dish has no recipe, so the empty plate gives exactly one match, and it is complete.
  m_Data.MatchDishes({}, matches);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_TRUE(matches[0].m_bComplete);
  // A customer without a Layout attribute gets a null layout and no failure, unlike one naming an
  // absent layout.
  EXPECT_EQ(m_Data.GetCustomerDef(0)->m_pLayout, nullptr);
  EXPECT_EQ(m_Data.GetDishDef(0)->m_vRequestScale.x, 1.0f);
  EXPECT_EQ(m_Data.GetDishDef(0)->m_vRequestScale.y, 1.0f);
}

// Ids come from position, not name: swapping the two entries swaps their ids.
TEST_F(GameDataTest, SwappingTwoFoodsRenumbersThem) {
  LoadFile(DataFile("<Ingredient Name=\"Ketchup\"/><Ingredient Name=\"Cola\"/>"));
  EXPECT_EQ(m_Data.GetFoodId("Ketchup"), 0);
  EXPECT_EQ(m_Data.GetFoodId("Cola"), 1);
  CGameData swapped;
  m_Folder.Add(kGameData, DataFile("<Ingredient Name=\"Cola\"/><Ingredient Name=\"Ketchup\"/>"));
  swapped.Load();
  EXPECT_EQ(swapped.GetFoodId("Cola"), 0);
  EXPECT_EQ(swapped.GetFoodId("Ketchup"), 1);
}

TEST_F(GameDataTest, ARecipeNeedingAFoodTwiceIsCompleteWithTwo) {
  LoadFile(DataFile("<Ingredient Name=\"Bun\"/>",
                    "<Dish Name=\"Double\"><Ingredients><Ingredient Name=\"Bun\"/><Ingredient Name=\"Bun\"/>"
                    "</Ingredients></Dish>"));
  std::vector<SDishMatch> one;
  // One Bun leaves Double a candidate but not complete.
  m_Data.MatchDishes({0}, one);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FALSE(one[0].m_bComplete);
  std::vector<SDishMatch> two;
  m_Data.MatchDishes({0, 0}, two);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_TRUE(two[0].m_bComplete);
  std::vector<SDishMatch> three;
  // A third Bun goes beyond the recipe, so Double is no longer a candidate at all.
  m_Data.MatchDishes({0, 0, 0}, three);
  EXPECT_TRUE(three.empty());
  // A recipe entry without IdInLayout keeps -1.
  EXPECT_EQ(m_Data.GetDishDef(0)->m_aRecipe[1].m_nIdInLayout, -1);
}

using GameDataDeathTest = GameDataTest;

TEST_F(GameDataDeathTest, RefusesDanglingNamesNamingFileAndName) {
  struct SCase {
    std::string file;
    const char* message;
  };
  const std::string ham = "<Ingredient Name=\"Ham\"/>";
  // A stage's Result must name a food defined before the one that has the stage. The first two
  // cases fail even though Ham exists, once later in the file and once as the food itself. The
  // last case is malformed XML and is reported with the file's full path.
  const SCase cases[] = {
      {DataFile("<Ingredient Name=\"HamRaw\"><Preparation><Transformator Name=\"Grill\" Time=\"5\" Result=\"Ham\"/>"
                "</Preparation></Ingredient>" +
                ham),
       "GameData\\.xml: no food \"Ham\""},
      {DataFile("<Ingredient Name=\"Ham\"><Preparation><Transformator Name=\"Grill\" Result=\"Ham\"/>"
                "</Preparation></Ingredient>"),
       "GameData\\.xml: no food \"Ham\""},
      {DataFile(ham + "<Ingredient Name=\"HamRaw\"><Preparation><Transformator Name=\"Oven\" Result=\"Ham\"/>"
                      "</Preparation></Ingredient>"),
       "GameData\\.xml: no device \"Oven\""},
      {DataFile(ham, "<Dish Name=\"D\"><Ingredients><Ingredient Name=\"Bread\"/></Ingredients></Dish>"),
       "GameData\\.xml: no food \"Bread\""},
      {DataFile(ham,
                "<Dish Name=\"D\"><Ingredients><Ingredient Name=\"Ham\"><Requires Name=\"Bun\"/>"
                "</Ingredient></Ingredients></Dish>"),
       "GameData\\.xml: no food \"Bun\""},
      {DataFile("<Ingredient Name=\"Ham\" Layout=\"Plates\"/>"), "GameData\\.xml: no layout \"Plates\""},
      {DataFile(ham, "<Dish Name=\"D\" Layout=\"Dish_D\"/>"), "GameData\\.xml: no layout \"Dish_D\""},
      {DataFile("<Ingredient Name=\"Ham\"><Upgrades><Upgrade Layout=\"Gone\"/></Upgrades></Ingredient>"),
       "GameData\\.xml: no layout \"Gone\""},
      {DataFile(ham, "", "<Customers><Customer Name=\"Girl\" Layout=\"Customer_Girl\"/></Customers>"),
       "GameData\\.xml: no layout \"Customer_Girl\""},
      {DataFile("<Ingredient Name=\"Ham\" OnServeSound=\"sound_sizzle\"/>"),
       "GameData\\.xml: no sound \"sound_sizzle\""},
      {DataFile(ham, "<Dish Name=\"D\" OnServeSound=\"sound_serve\"/>"), "GameData\\.xml: no sound \"sound_serve\""},
      {DataFile("<Ingredient Price=\"2\"/>"), "GameData\\.xml: Ingredient without Name"},
      {DataFile(ham, "<Dish/>"), "GameData\\.xml: Dish without Name"},
      {"<GameData><Ingredients></GameData>", "XML error in App/Configs/GameData\\.xml"},
  };
  // EXPECT_EXIT runs Load in a child process, so m_Data here is unchanged between cases. The
  // message is a regex, hence the escaped dots.
  for (const SCase& c : cases) {
    m_Folder.Add(kGameData, c.file);
    m_Folder.Mount(false);
    EXPECT_EXIT(m_Data.Load(), testing::ExitedWithCode(1), c.message) << c.file;
  }
}

// Every number is checked as it is read: the message names the file, the entry, the field
// and the text that was there.
TEST_F(GameDataDeathTest, RefusesNumbersOutOfRangeNamingFileEntryAndField) {
  struct SCase {
    std::string file;
    const char* message;
  };
  const std::string ham = "<Ingredient Name=\"Ham\"/>";
  // Price rejects nan, negatives and infinity, but also finite 1e30 and 3000000000, which lie
  // above its largest accepted value of 2147483520. TransformationStage rejects 4294967297 rather
  // than wrapping it to 1. Upgrades are counted from 1, so the second is "Upgrade 2". An Order of
  // -2147483649, one below INT32_MIN, is refused.
  const SCase cases[] = {
      {DataFile("<Ingredient Name=\"Bun\" Price=\"nan\"/>"), "Ingredient \"Bun\": Price \"nan\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" Price=\"-1\"/>"), "Ingredient \"Bun\": Price \"-1\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" Price=\"inf\"/>"), "Ingredient \"Bun\": Price \"inf\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" Price=\"1e30\"/>"), "Ingredient \"Bun\": Price \"1e30\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" Price=\"3000000000\"/>"),
       "Ingredient \"Bun\": Price \"3000000000\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" TransformationStage=\"4294967297\"/>"),
       "Ingredient \"Bun\": TransformationStage \"4294967297\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" CursorOffset=\"1;nan\"/>"),
       "Ingredient \"Bun\": CursorOffset \"1;nan\" out of range"},
      {DataFile("<Ingredient Name=\"Bun\" RequestScale=\"inf;1\"/>"),
       "Ingredient \"Bun\": RequestScale \"inf;1\" out of range"},
      {DataFile(ham + "<Ingredient Name=\"HamRaw\"><Preparation><Transformator Name=\"Grill\" Time=\"-5\" "
                      "Result=\"Ham\"/></Preparation></Ingredient>"),
       "Ingredient \"HamRaw\" Transformator \"Grill\": Time \"-5\" out of range"},
      {DataFile(ham + "<Ingredient Name=\"HamRaw\"><Preparation><Transformator Name=\"Grill\" Time=\"nan\" "
                      "Result=\"Ham\"/></Preparation></Ingredient>"),
       "Ingredient \"HamRaw\" Transformator \"Grill\": Time \"nan\" out of range"},
      {DataFile("<Ingredient Name=\"Ham\"><Upgrades><Upgrade Price=\"2\"/><Upgrade Price=\"-3\"/></Upgrades>"
                "</Ingredient>"),
       "Ingredient \"Ham\" Upgrade 2: Price \"-3\" out of range"},
      {DataFile("<Ingredient Name=\"Ham\"><Upgrades><Upgrade UpgradeCost=\"nan\"/></Upgrades></Ingredient>"),
       "Ingredient \"Ham\" Upgrade 1: UpgradeCost \"nan\" out of range"},
      {DataFile(ham, "<Dish Name=\"D\" Price=\"-0.5\"/>"), "Dish \"D\": Price \"-0.5\" out of range"},
      {DataFile(ham, "<Dish Name=\"D\" MakeTime=\"-infinity\"/>"), "Dish \"D\": MakeTime \"-infinity\" out of range"},
      {DataFile(ham, "<Dish Name=\"D\" RequestScale=\"0.5;nan\"/>"),
       "Dish \"D\": RequestScale \"0.5;nan\" out of range"},
      {DataFile(ham,
                "<Dish Name=\"D\"><Ingredients><Ingredient Name=\"Ham\" Order=\"-2147483649\"/>"
                "</Ingredients></Dish>"),
       "Dish \"D\" Ingredient \"Ham\": Order \"-2147483649\" out of range"},
      {DataFile(ham,
                "<Dish Name=\"D\"><Ingredients><Ingredient Name=\"Ham\" IdInLayout=\"9999999999\"/>"
                "</Ingredients></Dish>"),
       "Dish \"D\" Ingredient \"Ham\": IdInLayout \"9999999999\" out of range"},
  };
  for (const SCase& c : cases) {
    m_Folder.Add(kGameData, c.file);
    m_Folder.Mount(false);
    // The message starts with the source file and line of the check, then the data file's path,
    // then the case's own text.
    EXPECT_EXIT(m_Data.Load(), testing::ExitedWithCode(1),
                std::string("PN_GameData\\.cpp\\([0-9]+\\): App/Configs/GameData\\.xml: ") + c.message)
        << c.file;
  }
}

// The edges of each range still load.
TEST_F(GameDataTest, NumbersAtTheEdgesOfTheirRangesLoad) {
  // 2147483520 is the largest float below 2^31, and it loads as it is. Zero Time, MakeTime and
  // Price are accepted while negatives are refused, and Order takes INT32_MIN itself.
  LoadFile(
      DataFile("<Ingredient Name=\"Ham\" Price=\"2147483520\" TransformationStage=\"2147483647\" "
               "CursorOffset=\"-3;4\"/><Ingredient Name=\"HamRaw\" Price=\"0\"><Preparation>"
               "<Transformator Name=\"Grill\" Time=\"0\" Result=\"Ham\"/></Preparation></Ingredient>",
               "<Dish Name=\"D\" Price=\"2.5\" MakeTime=\"0\"><Ingredients>"
               "<Ingredient Name=\"Ham\" Order=\"-2147483648\"/></Ingredients></Dish>"));
  EXPECT_EQ(m_Data.GetFoodDef(0)->m_fPrice, 2147483520.0f);
  EXPECT_EQ(m_Data.GetFoodDef(0)->m_nTransformationStage, INT32_MAX);
  EXPECT_EQ(m_Data.GetFoodDef(0)->m_vCursorOffset.x, -3.0f);
  EXPECT_EQ(m_Data.GetDishDef(0)->m_aRecipe[0].m_nOrder, INT32_MIN);
}

TEST_F(GameDataDeathTest, RefusesAMissingFile) {
  // The folder is mounted with nothing added, so Load finds no file and exits with code 1.
  m_Folder.Mount(false);
  EXPECT_EXIT(m_Data.Load(), testing::ExitedWithCode(1), "No such file: App/Configs/GameData\\.xml");
}

TEST(GameDataHairColours, AreTheThreeFixedOnes) {
  // There are three colours, for indices 0 to 2. Index 3 of colour 2 is read, so each colour has
  // at least four bytes.
  EXPECT_EQ(CGameData::GetHairColour(0)[1], 0x76);
  EXPECT_EQ(CGameData::GetHairColour(1)[0], 0x17);
  EXPECT_EQ(CGameData::GetHairColour(2)[3], 0x80);
  // Indices past either end give null rather than a colour.
  EXPECT_EQ(CGameData::GetHairColour(3), nullptr);
  EXPECT_EQ(CGameData::GetHairColour(-1), nullptr);
}

}  // namespace
