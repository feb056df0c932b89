/*
 * Tests level loading from an environment XML built out of replaceable sections, against a small
 * food catalogue. It covers the slots, spawners, devices and customers read from the file, the
 * day's timing, request prices and icons, and which looks the profile's upgrade levels show. It
 * also covers lookups, clearing, unloading, and the fatal errors for bad names or values. Each
 * test sets profile upgrades first, then Load writes Environment1.xml and loads it. The tests that
 * check looks call ApplyUpgrades after the load.
 */
#include "Src/Game/PN_LevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventManager.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Math/RandFloat.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_CounterCustomer.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Request.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/CaughtAssertions.h"
#include "Tests/Game/KitchenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Three devices are declared. Fries has four upgrades priced 2, 3, 4 and 5, so Fries at level n
// costs 2+n. Water's upgrades change the object only at the fourth, Water_3. Both is an ingredient
// and a dish at once. Coffee comes either directly or through a chain: Beans on the Grill give
// CoffeeButton, and CoffeeButton in the Brewer gives Coffee.
const char kCatalogue[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/><Transformator Name=\"Fryer\"/>"
    "<Transformator Name=\"Brewer\"/></FoodTransformators><Ingredients>"
    "<Ingredient Name=\"Bun\" Price=\"1\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"Meat\" Price=\"2\" Layout=\"Foods\" Object=\"Meat\"/>"
    "<Ingredient Name=\"Fries\" Price=\"2\" RequestScale=\"0.6;0.7\" Layout=\"Foods\" Object=\"Fries\"><Upgrades>"
    "<Upgrade Layout=\"Foods\" Object=\"Fries\" Price=\"2\"/><Upgrade Layout=\"Foods\" Object=\"Fries_1\" Price=\"3\"/>"
    "<Upgrade Layout=\"Foods\" Object=\"Fries_2\" Price=\"4\"/><Upgrade Layout=\"Foods\" Object=\"Fries_3\" "
    "Price=\"5\"/>"
    "</Upgrades></Ingredient>"
    "<Ingredient Name=\"Water\" Price=\"1\" Layout=\"Foods\" Object=\"Water\"><Upgrades>"
    "<Upgrade Layout=\"Foods\" Object=\"Water\"/><Upgrade Layout=\"Foods\" Object=\"Water\"/>"
    "<Upgrade Layout=\"Foods\" Object=\"Water\"/><Upgrade Layout=\"Foods\" Object=\"Water_3\"/></Upgrades></Ingredient>"
    "<Ingredient Name=\"IceTea\" Price=\"1\" Layout=\"Foods\" Object=\"IceTea\"/>"
    "<Ingredient Name=\"Both\" Price=\"1\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"Coffee\" Price=\"3\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"CoffeeButton\" Layout=\"Foods\" Object=\"Bun\"><Preparation>"
    "<Transformator Name=\"Brewer\" Time=\"4\" Result=\"Coffee\"/></Preparation></Ingredient>"
    "<Ingredient Name=\"Beans\" Layout=\"Foods\" Object=\"Bun\"><Preparation>"
    "<Transformator Name=\"Grill\" Time=\"2\" Result=\"CoffeeButton\"/></Preparation></Ingredient>"
    "</Ingredients><Dishes>"
    "<Dish Name=\"Burger\" Price=\"5\" RequestScale=\"0.4;0.5\" Layout=\"Dish_Burger\"><Ingredients><Ingredient "
    "Name=\"Bun\" Order=\"1\"/>"
    "<Ingredient Name=\"Meat\" Order=\"2\"/></Ingredients></Dish>"
    "<Dish Name=\"Both\" Price=\"7\" Layout=\"Dish_Burger\"><Ingredients><Ingredient "
    "Name=\"Meat\"/></Ingredients></Dish>"
    "</Dishes><Customers><Customer Name=\"Girl\" Layout=\"Customer_Girl\"/></Customers></GameData>";

// The fixture kitchen, by sections that a case may replace.
std::map<std::string, std::string> Sections() {
  // Level 0 has three customers and five spawners, and its first request lists alternatives. A
  // Comment element lies between the first and second Level. Level 2 uses only the Meat spawner.
  // The spawners spell their flags in several cases. FriesSupply lists FriesProp2 twice. The
  // Fryer's tray2 differs from Tray2 only by case. The fourth environment upgrade is written as
  // Level 7.
  return {
      {"levels",
       "<Levels><Level MinimumMoneyToWin=\"10\"><Sequence>"
       "<Customer Type=\"Girl\" Delay=\"5\" TipTime=\"4\" ExitTime=\"20\"><Request Name=\"Burger\">"
       "<Alternative Name=\"Both\"/><Alternative Name=\"Burger\"/></Request></Customer>"
       "<Customer Type=\"Girl\" Delay=\"10\" TipTime=\"4\" ExitTime=\"20\"><Request Name=\"Fries\"/>"
       "<Request Name=\"Both\"/></Customer>"
       "<Customer Type=\"Girl\" Delay=\"10\" TipTime=\"4\" ExitTime=\"30\"><Request Name=\"Water\"/>"
       "<Request Name=\"IceTea\"/></Customer></Sequence>"
       "<IngredientSpawnersForLevel><IngredientSpawner Name=\"Bun\"/><IngredientSpawner Name=\"FriesSupply\"/>"
       "<IngredientSpawner Name=\"Water\"/><IngredientSpawner Name=\"IceTea\"/><IngredientSpawner Name=\"Bun2\"/>"
       "</IngredientSpawnersForLevel></Level>"
       "<Comment/><Level MinimumMoneyToWin=\"20\"><Sequence><Customer Type=\"Girl\" Delay=\"1\" ExitTime=\"9\">"
       "<Request Name=\"Meat\"/></Customer></Sequence></Level>"
       "<Level MinimumMoneyToWin=\"30\"><Sequence><Customer Type=\"Girl\" Delay=\"2\" ExitTime=\"7\">"
       "<Request Name=\"Meat\"/></Customer></Sequence><IngredientSpawnersForLevel>"
       "<IngredientSpawner Name=\"Meat\"/></IngredientSpawnersForLevel></Level></Levels>"},
      {"trash", "<Trash Layout=\"Kitchen\" Object=\"Trash\"/>"},
      {"containers",
       "<Containers><Container Layout=\"Kitchen\" Object=\"Tray1\" Name=\"Tray1\"><Accepts Ingredient=\"Fries\"/>"
       "</Container><Container Layout=\"Kitchen\" Object=\"Tray2\" Name=\"Tray2\"/></Containers>"},
      {"customers",
       "<CustomerSlots><CustomerSlot Layout=\"Kitchen\" Object=\"Slot1\"/><CustomerSlot Layout=\"Kitchen\" "
       "Object=\"Slot2\"/></CustomerSlots>"},
      {"money",
       "<MoneySlots><MoneySlot Layout=\"Kitchen\" HitBox=\"Money1\" Object=\"Coin1\"/>"
       "<MoneySlot Layout=\"Kitchen\" HitBox=\"Money2\" Object=\"Coin2\"/></MoneySlots>"},
      {"spawners",
       "<IngredientSpawners>"
       "<IngredientSpawner Name=\"Bun\" IngredientName=\"Bun\" Layout=\"Kitchen\" Object=\"BunPlace\" "
       "StaysInHand=\"yes\" AutoPlace=\"True\" UserControlled=\"False\" AllowDrag=\"False\" PoolSize=\"0\"/>"
       "<IngredientSpawner Name=\"Bun2\" IngredientName=\"Bun\" Layout=\"Kitchen\" Object=\"BunPlace\" "
       "StaysInHand=\"True\" AutoPlace=\"true\" UserControlled=\"false\" PoolSize=\"3\"/>"
       "<IngredientSpawner Name=\"Meat\" IngredientName=\"Meat\" Layout=\"Kitchen\" Object=\"MeatPlace\" "
       "StaysInHand=\"Yes\"/>"
       "<IngredientSpawner Name=\"FriesSupply\" IngredientName=\"Fries\" Layout=\"Kitchen\" Object=\"FriesPlace\" "
       "PoolSize=\"4\"><AssociatedProps><Upgrade><Prop Object=\"FriesProp0\"/></Upgrade><Upgrade>"
       "<Prop Object=\"FriesProp1\"/></Upgrade><Upgrade><Prop Object=\"FriesProp2\"/><Prop Object=\"FriesProp2\"/>"
       "</Upgrade><Upgrade><Prop Object=\"FriesProp3\"/></Upgrade></AssociatedProps></IngredientSpawner>"
       "<IngredientSpawner Name=\"Water\" IngredientName=\"Water\" Layout=\"Kitchen\" Object=\"WaterPlace\"/>"
       "<IngredientSpawner Name=\"IceTea\" IngredientName=\"IceTea\" Layout=\"Kitchen\" Object=\"WaterPlace\"/>"
       "</IngredientSpawners>"},
      {"dishes",
       "<DishSlots><DishSlot Layout=\"Kitchen\" Object=\"Plate1\" HitBox=\"PlateBox1\" "
       "HitBoxForIngredient=\"PlateItemBox1\" HitBoxPriority=\"2\"><Accepts Name=\"Bun\"/><Accepts Name=\"Meat\"/>"
       "</DishSlot></DishSlots>"},
      {"devices",
       "<FoodTransformators><Transformator Name=\"Grill\" Layout=\"Kitchen\" Object=\"GrillPlace\" "
       "HitBox=\"GrillBox\" Sound=\"SOUND_MEAT_FRIES\" SoundComplete=\"sound_meat_burn\" EffectDiffAlpha=\"True\">"
       "<Accepts Name=\"Meat\"/></Transformator>"
       "<Transformator Name=\"Fryer\" Layout=\"Kitchen\" Object=\"FryerPlace\" HitBox=\"FryerBox\" "
       "AllowTake=\"False\" SpawnLocationCount=\"2\"><Container Name=\"Tray1\"/><Container Name=\"tray2\"/>"
       "</Transformator>"
       "<Transformator Name=\"Fryer\" Layout=\"Kitchen\" Object=\"FryerPlace\" HitBox=\"FryerBox\" "
       "SpawnLocationCount=\"-1\"><Container Name=\"Tray1\"/></Transformator></FoodTransformators>"},
      {"ingredientUpgrades",
       "<IngredientUpgrades><Upgrade Ingredient=\"Fries\"><UpgradedProp Layout=\"Props\" Object=\"FriesLook1\" "
       "Level=\"1\"/><UpgradedProp Layout=\"Props\" Object=\"FriesLook2\" Level=\"2\"/><UpgradedProp Layout=\"Props\" "
       "Object=\"FriesLook2\" Level=\"2\"/></Upgrade></IngredientUpgrades>"},
      {"environmentUpgrades",
       "<EnvironmentUpgrades><Prop>"
       "<Upgrade Level=\"0\" UpgradeCost=\"0\"><UpgradedProp Layout=\"Props\" Object=\"Wall0\"/></Upgrade>"
       "<Upgrade Level=\"1\" UpgradeCost=\"60\" ExitTimeAdded=\"2\" TipTimeAdded=\"1\">"
       "<UpgradedProp Layout=\"Props\" Object=\"Wall1\"/></Upgrade>"
       "<Upgrade Level=\"2\" UpgradeCost=\"120\" ExitTimeAdded=\"4\" TipTimeAdded=\"2\">"
       "<UpgradedProp Layout=\"Props\" Object=\"Wall2\"/></Upgrade>"
       "<Upgrade Level=\"7\" UpgradeCost=\"240\" ExitTimeAdded=\"6\" TipTimeAdded=\"3\">"
       "<UpgradedProp Layout=\"Props\" Object=\"Wall3\"/><UpgradedProp Layout=\"Props\" Object=\"Wall3\"/>"
       "</Upgrade></Prop></EnvironmentUpgrades>"},
  };
}

// Overlays the given sections on the defaults, so a change replaces a whole section and an empty
// string drops it. It then joins all ten sections in a fixed order inside one Environment element
// that names the Kitchen, Props and Shop layouts.
std::string EnvironmentFile(const std::map<std::string, std::string>& changes = {}) {
  std::map<std::string, std::string> sections = Sections();
  for (const auto& [name, text] : changes) sections[name] = text;
  std::string file = "<Environment Layout=\"Kitchen\" UpgradesLayout=\"Props\" UpgradeMenu=\"Shop\">";
  for (const char* name : {"levels", "trash", "containers", "customers", "money", "spawners", "dishes", "devices",
                           "ingredientUpgrades", "environmentUpgrades"}) {
    file += sections[name];
  }
  return file + "</Environment>";
}

// A customer at a counter place that wants nothing.
class CIdleCustomer : public ICounterCustomer {
 public:
  // Every answer is no, so this customer only occupies a counter place.
  bool WantsDish(const CDish&) const override { return false; }
  bool AcceptsItem(const CIngredient&) const override { return false; }
  bool Serve(CDish*, CIngredient*) override { return false; }
  void SetGlowVisible(bool) override {}
  void SetGlowIntensity(float) override {}
};

// Registers every layout that the catalogue and the sections refer to, then loads the catalogue
// and lends the day. An object or layout missing here makes the load fatal, as the death test
// shows.
class LevelDataTest : public CKitchenDayTest {
 protected:
  LevelDataTest() {
    AddLayout("Foods", {"Bun", "Meat", "Fries", "Fries_1", "Fries_2", "Fries_3", "Water", "Water_3", "IceTea"});
    AddDummyLayout("Dish_Burger", 2);
    AddLayout("Customer_Girl", {"root/Happy", "root/Idle", "root/Angry"});
    // The tests expect each Kitchen object's x to equal its index in this list: Trash 0, Slot2 4,
    // Money2 6, Coin2 8, PlateBox1 18, FryerPlace 22.
    AddLayout("Kitchen", {"Trash",      "Tray1",         "Tray2",      "Slot1",      "Slot2",      "Money1",
                          "Money2",     "Coin1",         "Coin2",      "BunPlace",   "MeatPlace",  "FriesPlace",
                          "WaterPlace", "FriesProp0",    "FriesProp1", "FriesProp2", "FriesProp3", "Plate1",
                          "PlateBox1",  "PlateItemBox1", "GrillPlace", "GrillBox",   "FryerPlace", "FryerBox"});
    AddLayout("Props", {"FriesLook1", "FriesLook2", "Wall0", "Wall1", "Wall2", "Wall3"});
    AddLayout("Shop", {"Back"});
    AddLayout("HUD_RequestBubbles", {"root/dummy1", "root/BubbleBar", "root/Bubble1", "root/Bubble2", "root/Bubble3"});
    LoadCatalogue(kCatalogue);
    LendDay();
  }

  // Environment 0 is read from Environment1.xml; index n reads file n+1, as the last test's
  // Environment7 shows. `level` picks a Level element by its position among the Level elements
  // only.
  void Load(int32_t level = 0, const std::map<std::string, std::string>& changes = {}) {
    m_Folder.Add("App/Configs/Environment1.xml", EnvironmentFile(changes));
    m_Level.Load(0, level);
  }

  // The food standing in upgrade place `place` of the first environment, at that level.
  void SetFoodPlace(int32_t place, const char* food, int32_t level) {
    // Per environment, the profile keeps the food at kUpgradeFoodWord+place and its level at
    // kUpgradeIngredientLevelWord+place. Request prices read these words when asked, so a change
    // after Load shows at once.
    m_Profile.m_aUpgrades[0][kUpgradeFoodWord + place] = Food(food);
    m_Profile.m_aUpgrades[0][kUpgradeIngredientLevelWord + place] = level;
  }
  // At level 2, the first prop's third upgrade entry adds ExitTimeAdded 4 and TipTimeAdded 2 to
  // every customer.
  void SetEnvironmentLevel(int32_t place, int32_t level) {
    m_Profile.m_aUpgrades[0][kUpgradeEnvironmentLevelWord + place] = level;
  }

  static bool Shown(const Kestrom::ISceneNode* node) { return node->m_nFlags & Kestrom::SCENE_NODE_SHOWN; }

  SLayoutObject* Object(const char* layout, const char* name) { return Layout(layout)->GetLayout()->Find(name); }
};

TEST_F(LevelDataTest, ReadsEveryKindOfSlotAndTheSpawnersFlagsAsWritten) {
  Load();
  EXPECT_TRUE(m_Level.IsLoaded());
  EXPECT_EQ(m_Level.GetEnvironment(), 0);
  EXPECT_EQ(m_Level.GetLevel(), 0);
  EXPECT_FLOAT_EQ(m_Level.GetMinimumMoneyToWin(), 10.0f);
  EXPECT_EQ(m_Level.GetTableLayout(), Layout("Kitchen"));
  EXPECT_EQ(m_Level.GetUpgradesLayout(), Layout("Props"));
  EXPECT_EQ(m_Level.GetUpgradeMenuLayout(), Layout("Shop"));
  // Trash is the first Kitchen object, so its x is 0.
  ASSERT_NE(m_Level.GetTrash(), nullptr);
  EXPECT_FLOAT_EQ(m_Level.GetTrash()->m_vPlace.x, 0.0f);
  ASSERT_EQ(m_Level.GetContainers().size(), 2u);
  // Tray1 accepts only Fries, read from its Accepts element's Ingredient attribute.
  EXPECT_EQ(m_Level.GetContainers()[0]->m_aAccepts, std::vector<int32_t>{Food("Fries")});
  // Container lookup ignores case: TRAY2 finds Tray2.
  EXPECT_EQ(m_Level.FindContainer("TRAY2"), m_Level.GetContainers()[1]);
  ASSERT_EQ(m_Level.GetCustomerSlots().size(), 2u);
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[1]->m_vPlace.x, 4.0f);
  // A money slot's place comes from its Object, Coin2 at 8, while its node stands at its HitBox,
  // Money2 at 6.
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[1]->m_pMoneySlot->m_vPlace.x, 8.0f) << "placed at its Object";
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[1]->m_pMoneySlot->GetNode()->GetPosition().x, 6.0f) << "hit box";

  struct SSpawnerCase {
    const char* name;
    int32_t pool;
    uint8_t staysInHand, userControlled, autoPlace, allowDrag;
  };
  // PoolSize 0 and an absent PoolSize both give 8. The flags take effect only in Bun's spellings:
  // StaysInHand "yes" and AutoPlace "True" set them, and "False" clears UserControlled and
  // AllowDrag. Bun2's "True", "true" and "false", and Meat's "Yes", leave the defaults:
  // StaysInHand and AutoPlace 0, UserControlled and AllowDrag 1.
  const SSpawnerCase kSpawners[] = {
      {"Bun", 8, 1, 0, 1, 0}, {"Bun2", 3, 0, 1, 0, 1}, {"Meat", 8, 0, 1, 0, 1}, {"FriesSupply", 4, 0, 1, 0, 1}};
  for (const SSpawnerCase& c : kSpawners) {
    const CIngredientSlot* spawner = m_Level.FindSpawner(c.name);
    ASSERT_NE(spawner, nullptr) << c.name;
    EXPECT_EQ(spawner->GetPool().GetCapacity(), c.pool) << c.name;
    EXPECT_EQ(spawner->m_bStaysInHand, c.staysInHand) << c.name;
    EXPECT_EQ(spawner->m_bUserControlled, c.userControlled) << c.name;
    EXPECT_EQ(spawner->m_bAutoPlace, c.autoPlace) << c.name;
    EXPECT_EQ(spawner->m_bAllowDrag, c.allowDrag) << c.name;
  }
  // All six kitchen spawners are loaded, not only the five that level 0 names.
  EXPECT_EQ(m_Level.GetSpawners().size(), 6u);
  // There is one prop per Prop entry, the repeated FriesProp2 included: 1+1+2+1 = 5.
  EXPECT_EQ(m_Level.FindSpawner("FriesSupply")->GetProps().size(), 5u);

  ASSERT_EQ(m_Level.GetDishSlots().size(), 1u);
  const CDishSlot& plate = *m_Level.GetDishSlots()[0];
  EXPECT_EQ(plate.m_nHitBoxPriority, 2);
  EXPECT_EQ(plate.m_aAccepts, (std::vector<int32_t>{Food("Bun"), Food("Meat")}));
  EXPECT_EQ(plate.m_pIngredientHitBox, Object("Kitchen", "PlateItemBox1"));
  // The plate's node stands at its HitBox PlateBox1, x 18, not at Plate1.
  EXPECT_FLOAT_EQ(plate.GetNode()->GetPosition().x, 18.0f);

  const std::vector<CFoodTransformator*>& devices = m_Level.GetDevices();
  ASSERT_EQ(devices.size(), 3u);
  // Devices are numbered from 0 in file order.
  EXPECT_EQ(devices[0]->m_nDeviceId, 0);
  EXPECT_EQ(devices[0]->m_nLoopSound, 25);
  EXPECT_GT(devices[0]->m_nCompleteSound, 0);
  EXPECT_EQ(devices[0]->m_bEffectDiffAlpha, 1);
  // AllowTake is 1 when the attribute is absent.
  EXPECT_EQ(devices[0]->m_bAllowTake, 1);
  EXPECT_EQ(devices[0]->m_aAccepts, std::vector<int32_t>{Food("Meat")});
  // The Fryer names no Sound, so its loop sound is -1.
  EXPECT_EQ(devices[1]->m_nLoopSound, -1);
  EXPECT_EQ(devices[1]->m_bAllowTake, 0);
  // tray2 resolves to Tray2 despite the case, so with SpawnLocationCount 2 the Fryer links both
  // containers in load order.
  EXPECT_EQ(devices[1]->m_aContainers, m_Level.GetContainers());
  EXPECT_TRUE(devices[2]->m_aContainers.empty()) << "a negative SpawnLocationCount links nothing";
  // A device stands at its Object, FryerPlace at 22.
  EXPECT_FLOAT_EQ(devices[1]->m_vPlace.x, 22.0f);
}

TEST_F(LevelDataTest, TheDayLastsTheDelaysAndTheLastExitTimeAsRead) {
  // Environment level 2 takes ExitTimeAdded 4 and TipTimeAdded 2 from the third upgrade entry.
  SetEnvironmentLevel(0, 2);
  Load();
  // The delays plus the last customer's ExitTime as written: 5+10+10+30 = 55. The upgraded exit
  // time of 34 is not counted.
  EXPECT_FLOAT_EQ(m_Level.GetDayLength(), 55.0f);
  const std::vector<CCustomer*>& customers = m_Level.GetCustomers();
  ASSERT_EQ(customers.size(), 3u);
  // The running sums of the delays, 5, 15 and 25, each less 1.5.
  const float arrivals[] = {3.5f, 13.5f, 23.5f};
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(customers[i]->m_fArrivalTime, arrivals[i]) << i;
  // m_fExitTime keeps the 30 as read, while the effective times add the level-2 bonuses: 30+4 = 34
  // and 4+2 = 6.
  EXPECT_FLOAT_EQ(customers[2]->m_fExitTime, 30.0f);
  EXPECT_FLOAT_EQ(customers[2]->m_fEffectiveExitTime, 34.0f);
  EXPECT_FLOAT_EQ(customers[2]->m_fEffectiveTipTime, 6.0f);
  // The first customer's one request is a Burger, price 5.
  EXPECT_FLOAT_EQ(customers[0]->m_fTotalPrice, 5.0f);
  Load();
  EXPECT_FLOAT_EQ(m_Level.GetDayLength(), 55.0f) << "a second load starts from 0";
  Load(2);
  EXPECT_FLOAT_EQ(m_Level.GetMinimumMoneyToWin(), 30.0f) << "the third Level, whatever lies between";
  // Level 2 has one customer: delay 2 plus exit 7.
  EXPECT_FLOAT_EQ(m_Level.GetDayLength(), 9.0f);
  // Level 2's spawner list holds only the kitchen's own Meat spawner object.
  EXPECT_EQ(m_Level.GetLevelSpawners(), std::vector<CIngredientSlot*>{m_Level.FindSpawner("Meat")});
  // Costs go by an entry's position, not its Level attribute. Place 3 is the entry written Level
  // 7, cost 240. Place 4 lies past the four entries and prop 1 does not exist, so both give 0.
  EXPECT_FLOAT_EQ(m_Level.GetEnvironmentUpgradeCost(0, 3), 240.0f);
  EXPECT_FLOAT_EQ(m_Level.GetEnvironmentUpgradeCost(0, 4), 0.0f);
  EXPECT_FLOAT_EQ(m_Level.GetEnvironmentUpgradeCost(1, 1), 0.0f);
}

// Each icon is drawn at its dish's or food's request scale; an alternative's icon at its own.
TEST_F(LevelDataTest, RequestsNameADishElseAFood) {
  // Fries upgrades cost 2, 3, 4 and 5 by level, so level 2 costs 4.
  SetFoodPlace(0, "Fries", 2);
  Load();
  const std::vector<CCustomer*>& customers = m_Level.GetCustomers();
  const CRequest& burger = *customers[0]->GetRequests()[0];
  EXPECT_EQ(burger.m_nKind, CRequest::kDish);
  EXPECT_EQ(burger.m_nItemId, m_GameData.GetDishId("Burger"));
  // The alternatives keep their written order, Both before Burger, and each gets its own icon.
  EXPECT_EQ(burger.m_aAlternatives, (std::vector<int32_t>{m_GameData.GetDishId("Both"), burger.m_nItemId}));
  EXPECT_EQ(customers[0]->GetAlternativeIcons().size(), 2u);
  EXPECT_FLOAT_EQ(burger.GetPrice(), 5.0f);
  // Fries is only an ingredient, so this request is for a food.
  const CRequest& fries = *customers[1]->GetRequests()[0];
  EXPECT_EQ(fries.m_nKind, CRequest::kFood);
  EXPECT_EQ(fries.m_nItemId, Food("Fries"));
  EXPECT_FLOAT_EQ(fries.GetPrice(), 4.0f) << "upgraded to level 2";
  // The price follows the profile at call time, without a reload: level 0 gives 2.
  SetFoodPlace(0, "Fries", 0);
  EXPECT_FLOAT_EQ(fries.GetPrice(), 2.0f);
  const CRequest& both = *customers[1]->GetRequests()[1];
  EXPECT_EQ(both.m_nKind, CRequest::kDish) << "a dish before a food of the same name";
  EXPECT_EQ(both.m_nItemId, m_GameData.GetDishId("Both"));
  const struct {
    const CLayout3DNode* icon;
    float x, y;
  } kScales[] = {{burger.m_pIcon, 0.4f, 0.5f},
                 {fries.m_pIcon, 0.6f, 0.7f},
                 {both.m_pIcon, 1.0f, 1.0f},
                 {customers[0]->GetAlternativeIcons()[0], 1.0f, 1.0f},
                 {customers[0]->GetAlternativeIcons()[1], 0.4f, 0.5f}};
  for (const auto& c : kScales) {
    EXPECT_FLOAT_EQ(c.icon->m_fScaleX, c.x) << c.x;
    EXPECT_FLOAT_EQ(c.icon->m_fScaleY, c.y) << c.y;
  }
}

TEST_F(LevelDataTest, UpgradeLooksFollowTheLevelsBought) {
  // Fries at level 2 in place 0 and Water at level 3 in place 1; the environment prop is at level
  // 3.
  SetFoodPlace(0, "Fries", 2);
  SetFoodPlace(1, "Water", 3);
  SetEnvironmentLevel(0, 3);
  Load();
  // Applying twice must leave the same looks, so every check runs after each call.
  for (int pass = 0; pass < 2; ++pass) {
    m_Level.ApplyUpgrades();
    const CIngredientSlot& fries = *m_Level.FindSpawner("FriesSupply");
    // The spawner's icon takes the upgrade object of the bought level, Fries_2 for level 2.
    const SLayoutObject* look = Object("Foods", "Fries_2");
    EXPECT_EQ(fries.GetIcon(), look);
    const Kestrom::CSpriteData& item = fries.GetPool().GetObject(0).m_pNode->GetSpriteData();
    // The pooled item's sprite takes the look's size, so its width equals Fries_2's.
    EXPECT_FLOAT_EQ(item.GetWidth(), look->m_fWidth);
    const std::vector<CIngredientSlot::SProp>& props = fries.GetProps();
    // Only the spawner props of upgrade 2, the two FriesProp2 nodes, are shown.
    for (const CIngredientSlot::SProp& prop : props) EXPECT_EQ(Shown(prop.m_pNode), prop.m_nUpgrade == 2) << pass;
    for (const SUpgradedProp& prop : m_Level.GetIngredientUpgrades()[0].m_aProps) {
      // Of the Fries upgrade props, only those with Level 2 (the two FriesLook2 entries) are
      // shown.
      EXPECT_EQ(Shown(prop.m_pNode), prop.m_nLevel == 2);
    }
    const std::vector<SEnvironmentUpgrade>& walls = m_Level.GetEnvironmentProps()[0].m_aUpgrades;
    for (size_t u = 0; u < walls.size(); ++u) {
      // Level 3 shows the fourth entry, the one written Level 7, and hides the other three.
      for (const CSpriteLayoutObj* node : walls[u].m_aProps) EXPECT_EQ(Shown(node), u == 3) << u;
    }
    const CLayout3DNode& water = *m_Level.GetCustomers()[2]->GetRequests()[0]->m_pIcon;
    // Water at level 3 uses its fourth upgrade object, Water_3, shown within the Foods layout
    // while the plain Water object is hidden.
    EXPECT_EQ(water.GetLayoutResource(), Layout("Foods"));
    EXPECT_TRUE(water.IsObjectVisible(uint32_t(Object("Foods", "Water_3")->m_nIndex)));
    EXPECT_FALSE(water.IsObjectVisible(uint32_t(Object("Foods", "Water")->m_nIndex)));
    // The offsets scale with the shown object's own size: -0.4 of Water_3's width and -0.2 of
    // IceTea's height.
    EXPECT_FLOAT_EQ(water.m_fSizeOffsetX, -0.4f * Object("Foods", "Water_3")->m_fWidth) << pass;
    const CLayout3DNode& iceTea = *m_Level.GetCustomers()[2]->GetRequests()[1]->m_pIcon;
    EXPECT_FLOAT_EQ(iceTea.m_fSizeOffsetY, -0.2f * Object("Foods", "IceTea")->m_fHeight) << pass;
  }

  CIngredient& item = *m_Level.FindSpawner("Bun")->Take();
  // Re-icons a Bun item as Fries. It takes the Fries id and the texture of the Fries look at the
  // bought level, Fries_2.
  m_Level.SetItemIcon(item, Food("Fries"));
  EXPECT_EQ(item.m_nFoodId, Food("Fries"));
  EXPECT_EQ(item.m_pNode->GetSpriteData().GetTexture(), Object("Foods", "Fries_2")->m_pTexture);

  // Level 2 uses only Meat, so the FriesSupply props stay hidden although Fries is still at level
  // 2.
  Load(2);
  m_Level.ApplyUpgrades();
  for (const CIngredientSlot::SProp& prop : m_Level.FindSpawner("FriesSupply")->GetProps()) {
    EXPECT_FALSE(Shown(prop.m_pNode)) << "a spawner the level does not use shows no look";
  }
}

// A food's board shows on a day that makes the food, whatever makes it: its crate, or a device
// of the kitchen from a food the day makes (a coffee from its button, the button from beans).
TEST_F(LevelDataTest, AFoodsBoardShowsOnADayThatMakesTheFoodWhateverMakesIt) {
  // Device openings that each case closes either empty or after an Accepts list. The brewer
  // without Accepts takes the button in the cases below.
  const std::string brewer =
      "<Transformator Name=\"Brewer\" Layout=\"Kitchen\" Object=\"GrillPlace\" HitBox=\"GrillBox\">";
  const std::string grill =
      "<Transformator Name=\"Grill\" Layout=\"Kitchen\" Object=\"GrillPlace\" HitBox=\"GrillBox\">";
  // The catalogue's chain is Beans, then the Grill, then CoffeeButton, then the Brewer, then
  // Coffee. A chain counts only when each step has a device that accepts its input.
  struct SBoardCase {
    const char* day;
    const char* spawner;  // the day's one spawner
    std::string devices;
    bool shown;
  } const kCases[] = {
      {"coffee from its crate", "CoffeeCrate", "", true},
      {"coffee brewed from its button", "Button", brewer + "</Transformator>", true},
      {"coffee brewed from a button ground from beans", "Beans",
       grill + "</Transformator>" + brewer + "</Transformator>", true},
      {"a button but no brewer", "Button", grill + "</Transformator>", false},
      {"a brewer that takes no button", "Button", brewer + "<Accepts Name=\"Beans\"/></Transformator>", false},
      {"no coffee", "Bun", brewer + "</Transformator>", false},
  };
  // Coffee is in place 0 at level 2, so a shown board is the Level 2 one.
  SetFoodPlace(0, "Coffee", 2);
  for (const SBoardCase& c : kCases) {
    // Each case has one customer and one spawner, no containers or dishes, and only the case's
    // devices. Coffee has a Level 1 and a Level 2 board.
    Load(0, {{"levels",
              std::string("<Levels><Level MinimumMoneyToWin=\"10\"><Sequence><Customer Type=\"Girl\" Delay=\"5\" "
                          "ExitTime=\"20\"><Request Name=\"Bun\"/></Customer></Sequence><IngredientSpawnersForLevel>"
                          "<IngredientSpawner Name=\"") +
                  c.spawner + "\"/></IngredientSpawnersForLevel></Level></Levels>"},
             {"spawners",
              "<IngredientSpawners><IngredientSpawner Name=\"Bun\" IngredientName=\"Bun\" Layout=\"Kitchen\" "
              "Object=\"BunPlace\"/><IngredientSpawner Name=\"CoffeeCrate\" IngredientName=\"Coffee\" "
              "Layout=\"Kitchen\" Object=\"BunPlace\"/><IngredientSpawner Name=\"Button\" "
              "IngredientName=\"CoffeeButton\" Layout=\"Kitchen\" Object=\"BunPlace\"/><IngredientSpawner "
              "Name=\"Beans\" IngredientName=\"Beans\" Layout=\"Kitchen\" Object=\"BunPlace\"/></IngredientSpawners>"},
             {"containers", ""},
             {"dishes", ""},
             {"devices", "<FoodTransformators>" + c.devices + "</FoodTransformators>"},
             {"ingredientUpgrades",
              "<IngredientUpgrades><Upgrade Ingredient=\"Coffee\"><UpgradedProp Layout=\"Props\" "
              "Object=\"FriesLook1\" Level=\"1\"/><UpgradedProp Layout=\"Props\" Object=\"FriesLook2\" "
              "Level=\"2\"/></Upgrade></IngredientUpgrades>"}});
    // Only the ingredient upgrades are applied before MakesFood and the boards are checked.
    m_Level.ApplyIngredientUpgrades();
    EXPECT_EQ(m_Level.MakesFood(Food("Coffee")), c.shown) << c.day;
    // A board shows only when Coffee is made and the prop's Level matches the bought level 2.
    for (const SUpgradedProp& prop : m_Level.GetIngredientUpgrades()[0].m_aProps)
      EXPECT_EQ(Shown(prop.m_pNode), c.shown && prop.m_nLevel == 2)
          << c.day << ", the board of level " << prop.m_nLevel;
  }
}

TEST_F(LevelDataTest, AnEntryPastTheSeventhPlaceShowsNoLook) {
  std::string entries = "<IngredientUpgrades>";
  // Seven Meat entries without props take indices 0 to 6, which puts Fries at index 7.
  for (int i = 0; i < 7; ++i) entries += "<Upgrade Ingredient=\"Meat\"/>";
  entries +=
      "<Upgrade Ingredient=\"Fries\"><UpgradedProp Layout=\"Props\" Object=\"FriesLook1\" Level=\"-1\"/>"
      "<UpgradedProp Layout=\"Props\" Object=\"FriesLook2\" Level=\"0\"/></Upgrade></IngredientUpgrades>";
  Load(0, {{"ingredientUpgrades", entries}});
  m_Level.ApplyUpgrades();
  // The Fries props, at Level -1 and Level 0, all stay hidden after ApplyUpgrades.
  for (const SUpgradedProp& prop : m_Level.GetIngredientUpgrades()[7].m_aProps) EXPECT_FALSE(Shown(prop.m_pNode));
}

TEST_F(LevelDataTest, QueriesFindTheLevelsSpawnersAndAFreePlace) {
  Load();
  // Bun and Bun2 both spawn Bun, and the lookup returns Bun, the first in the file.
  EXPECT_EQ(m_Level.FindSlotByFood(Food("Bun")), m_Level.FindSpawner("Bun"));
  EXPECT_TRUE(m_Level.HasSpawnerForFood(Food("Fries")));
  EXPECT_FALSE(m_Level.HasSpawnerForFood(Food("Meat"))) << "the kitchen has one, the level not";
  // -1 matches no food.
  EXPECT_EQ(m_Level.FindSlotByFood(-1), nullptr);

  const std::vector<CCustomerSlot*>& places = m_Level.GetCustomerSlots();
  CIdleCustomer customer;
  // Seeded so the 20 draws repeat from run to run; each of the two free places must come up at
  // least once.
  SeedRandom(3);
  std::vector<int> chosen;
  for (int i = 0; i < 20; ++i) chosen.push_back(m_Level.GetRandomFreeCustomerSlot() == places[0] ? 0 : 1);
  EXPECT_NE(std::count(chosen.begin(), chosen.end(), 0), 0);
  EXPECT_NE(std::count(chosen.begin(), chosen.end(), 1), 0);
  // Place 0 is occupied by a customer that takes nothing.
  places[0]->m_pCustomer = &customer;
  EXPECT_EQ(m_Level.GetRandomFreeCustomerSlot(), places[1]);
  // A place whose money slot still holds 0.01 is not free. At 0.005 the money counts as collected.
  places[1]->m_pMoneySlot->m_fMoney = 0.01f;
  EXPECT_EQ(m_Level.GetRandomFreeCustomerSlot(), nullptr) << "money not collected yet";
  places[1]->m_pMoneySlot->m_fMoney = 0.005f;
  EXPECT_EQ(m_Level.GetRandomFreeCustomerSlot(), places[1]);
  // The local customer is unlinked before it goes out of scope.
  places[0]->m_pCustomer = nullptr;
}

TEST_F(LevelDataTest, AnUnknownSpawnerOfALevelIsReportedAndSkipped) {
  SCaughtAssertions caught;
  std::string levels = Sections()["levels"];
  // Replaces the 11 characters of Name="Bun2" with a spawner name the kitchen lacks.
  levels.replace(levels.find("Name=\"Bun2\""), 11, "Name=\"Pan\"");
  Load(0, {{"levels", levels}});
  // The report names the file and the level. Loading goes on and keeps the other 4 of the 5
  // spawners.
  EXPECT_EQ(caught.messages, std::vector<std::string>{"App/Configs/Environment1.xml: level 0: no spawner \"Pan\""});
  EXPECT_THAT(caught.files, testing::ElementsAre(testing::EndsWith("Src/Game/PN_LevelData.cpp")));
  EXPECT_EQ(m_Level.GetLevelSpawners().size(), 4u);
}

TEST_F(LevelDataTest, ClearingEmptiesTheKitchenAndResetsTheCustomers) {
  Load();
  CContainer& tray = *m_Level.GetContainers()[0];
  CIngredientSlot& fries = *m_Level.FindSpawner("FriesSupply");
  // Each kind of holder is filled from its spawner: the tray, the plate, and the grill
  // mid-cooking. The first customer is then put in a served state.
  ASSERT_TRUE(tray.Put(fries.Take()));
  CDishSlot& plate = *m_Level.GetDishSlots()[0];
  CIngredientSlot& bun = *m_Level.FindSpawner("Bun");
  ASSERT_TRUE(plate.Put(bun.Take()));
  CFoodTransformator& grill = *m_Level.GetDevices()[0];
  grill.m_pItem = m_Level.FindSpawner("Meat")->Take();
  grill.m_bCooking = 1;
  CCustomer& customer = *m_Level.GetCustomers()[0];
  customer.m_nState = 2;
  customer.m_nServed = 1;
  customer.GetRequests()[0]->SetDone(1);
  // Clear must return every item to its pool, refilling the pools to 4, 8 and 8. It must also
  // reset each customer's state, served count, requests and mood.
  m_Level.Clear();
  EXPECT_EQ(tray.m_pItem, nullptr);
  EXPECT_EQ(fries.GetPool().GetFreeCount(), 4);
  EXPECT_TRUE(plate.GetDish().GetIngredients().empty());
  EXPECT_EQ(bun.GetPool().GetFreeCount(), 8);
  EXPECT_EQ(grill.m_pItem, nullptr);
  EXPECT_EQ(grill.m_bCooking, 0);
  EXPECT_EQ(m_Level.FindSpawner("Meat")->GetPool().GetFreeCount(), 8);
  EXPECT_EQ(customer.m_nState, CCustomer::kStateGone);
  EXPECT_EQ(customer.m_nServed, 0);
  EXPECT_EQ(customer.GetRequests()[0]->m_bDone, 0);
  EXPECT_EQ(customer.m_nMood, CCustomer::kMoodHappy);
  // Only object 0 stays visible, root/Happy, the first object in Customer_Girl.
  const CLayout3DNode& model = *customer.GetModelNode();
  EXPECT_TRUE(model.IsObjectVisible(0));
  EXPECT_FALSE(model.IsObjectVisible(1));
  EXPECT_FALSE(model.IsObjectVisible(2));
}

TEST_F(LevelDataTest, UnloadingLeavesNoNodeBehind) {
  // Baseline node count taken before any load. Levels 0 and 2 alternate, so both sizes of kitchen
  // are undone.
  const uint32_t before = m_Scene.GetNodeCount();
  for (int i = 0; i < 3; ++i) {
    Load(i % 2 == 0 ? 0 : 2);
    EXPECT_GT(m_Scene.GetNodeCount(), before);
    m_Level.Unload();
    // Unload removes every node the load added, each time round.
    EXPECT_EQ(m_Scene.GetNodeCount(), before) << i;
    EXPECT_FALSE(m_Level.IsLoaded());
    EXPECT_EQ(m_Level.GetEnvironment(), -1);
  }
  Load();
  // UnloadResources releases the environment's own layouts but keeps Foods, which the catalogue
  // loaded.
  m_Level.UnloadResources();
  EXPECT_FALSE(Layout("Kitchen")->IsLoaded());
  EXPECT_FALSE(Layout("Props")->IsLoaded());
  EXPECT_FALSE(Layout("Shop")->IsLoaded());
  EXPECT_TRUE(Layout("Foods")->IsLoaded()) << "the catalogue's";
}

// Death tests of their own suite, which runs alone: forked before any test has left a thread
// running, they need no fresh program each.
using LevelDataDeathTest = LevelDataTest;

TEST_F(LevelDataDeathTest, ADanglingNameOrAnImpossibleValueIsFatal) {
  // Replaces the first occurrence of `from` in one default section and returns that section as the
  // only change.
  auto swap = [](const char* section, const char* from, const char* to) {
    std::string text = Sections()[section];
    text.replace(text.find(from), std::string(from).size(), to);
    return std::map<std::string, std::string>{{section, text}};
  };
  // Messages are matched as regexes, so dots and parentheses are escaped.
  const std::string file = "App/Configs/Environment1\\.xml: ";
  // Covers unknown names and out-of-range values. Duplicates count case-blind: BUN clashes with
  // Bun. Rejected values include PoolSize -1 and 65, ExitTime 0, Delay -1, TipTime nan and
  // MinimumMoneyToWin 0. Also rejected: level -1 or 3 of the three levels, and a level with no
  // customers. Swapping Ingredient= for Name= leaves Accepts without a food name, printed as
  // (null).
  const struct {
    std::map<std::string, std::string> changes;
    int32_t level;
    std::string message;
  } kCases[] = {
      {swap("spawners", "IngredientName=\"Meat\"", "IngredientName=\"Fish\""), 0, "no food \"Fish\""},
      {swap("containers", "Ingredient=\"Fries\"", "Name=\"Fries\""), 0, "no food \"\\(null\\)\""},
      {swap("dishes", "Name=\"Meat\"", "Name=\"Fish\""), 0, "no food \"Fish\""},
      {swap("devices", "Accepts Name=\"Meat\"", "Accepts Name=\"Fish\""), 0, "no food \"Fish\""},
      {swap("devices", "Name=\"Grill\"", "Name=\"Oven\""), 0, "no device \"Oven\""},
      {swap("devices", "Name=\"tray2\"", "Name=\"Tray3\""), 0, "no container \"Tray3\""},
      {swap("devices", "sound_meat_burn", "sound_nothing"), 0, "no sound \"sound_nothing\""},
      {swap("devices", "EffectDiffAlpha", "Effect=\"Smoke\" X"), 0, "no effect \"Smoke\""},
      {swap("ingredientUpgrades", "Ingredient=\"Fries\"", "Ingredient=\"Fish\""), 0, "no food \"Fish\""},
      {swap("levels", "Type=\"Girl\"", "Type=\"Dog\""), 0, "no customer type \"Dog\""},
      {swap("levels", "Request Name=\"Fries\"", "Request Name=\"Fish\""), 0, "no dish or food \"Fish\""},
      {swap("levels", "Alternative Name=\"Both\"", "Alternative Name=\"Bun\""), 0, "no dish \"Bun\""},
      {swap("trash", "Object=\"Trash\"", "Object=\"Bin\""), 0, "no object \"Bin\""},
      {swap("trash", "Layout=\"Kitchen\"", "Layout=\"Garden\""), 0, "no layout \"Garden\""},
      {swap("money", "HitBox=\"Money1\"", "HitBox=\"Money9\""), 0, "no object \"Money9\""},
      {swap("dishes", "HitBoxForIngredient=\"PlateItemBox1\"", "HitBoxForIngredient=\"X\""), 0, "no object \"X\""},
      {swap("spawners", "Object=\"FriesProp3\"", "Object=\"FriesProp9\""), 0, "no object \"FriesProp9\""},
      {{}, 3, "no level 3"},
      {{}, -1, "no level -1"},
      {swap("levels", "<Customer Type=\"Girl\" Delay=\"1\" ExitTime=\"9\"><Request Name=\"Meat\"/></Customer>", ""), 1,
       "level 1 has no customer"},
      {swap("money", "<MoneySlot Layout=\"Kitchen\" HitBox=\"Money2\" Object=\"Coin2\"/>", ""), 0,
       "1 money slots for 2 customer slots"},
      {swap("spawners", "Name=\"Bun2\"", "Name=\"BUN\""), 0, "two spawners \"BUN\""},
      {swap("containers", "Name=\"Tray2\"", "Name=\"Tray1\""), 0, "two containers \"Tray1\""},
      {swap("spawners", "PoolSize=\"3\"", "PoolSize=\"-1\""), 0, "PoolSize -1 of \"Bun2\""},
      {swap("spawners", "PoolSize=\"3\"", "PoolSize=\"65\""), 0, "PoolSize 65 of \"Bun2\""},
      {swap("levels", "ExitTime=\"30\"", "ExitTime=\"0\""), 0, "ExitTime \"0\" out of range"},
      {swap("levels", "Delay=\"10\"", "Delay=\"-1\""), 0, "Delay \"-1\" out of range"},
      {swap("levels", "TipTime=\"4\"", "TipTime=\"nan\""), 0, "TipTime \"nan\" out of range"},
      {swap("levels", "MinimumMoneyToWin=\"10\"", "MinimumMoneyToWin=\"0\""), 0,
       "MinimumMoneyToWin \"0\" out of range"},
      {swap("levels", "</Levels>", "</Level>"), 0, ""},
  };
  // Each case must exit with code 1 and print its file-prefixed message. Turning </Levels> into
  // </Level> leaves the XML unclosed, so only the file name is matched.
  for (const auto& c : kCases) {
    EXPECT_EXIT(Load(c.level, c.changes), testing::ExitedWithCode(1),
                c.message.empty() ? "Environment1\\.xml" : file + c.message)
        << c.message;
  }
}

TEST_F(LevelDataTest, AMissingEnvironmentFileIsFatal) {
  // Environment 6 reads Environment7.xml, which the folder lacks.
  EXPECT_EXIT(m_Level.Load(6, 0), testing::ExitedWithCode(1), "No such file: App/Configs/Environment7\\.xml");
}

}  // namespace
