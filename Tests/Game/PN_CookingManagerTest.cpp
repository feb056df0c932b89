/*
 * Tests the cooking manager on a small kitchen built in memory. The fixture writes a table of
 * named rectangles, sprite layouts, two environment configurations and a food catalogue into its
 * folder, and each test then loads one environment. Tests drive the manager the way a frame does:
 * HoverAt sets the global pointer and runs ReadInput and then UpdateHoveredSlot, and ClickAt adds
 * the click latch and one Update. The checks cover which slot of each overlapping list keeps its
 * hover, where a dropped food goes, a device stage with no time, an empty spawner pool, the coffee
 * button's look and an item's icon under upgrades.
 */
#include "Src/Game/PN_CookingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventManager.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_Dish.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/DemoContent.h"
#include "Tests/Game/KitchenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// "Dough" rests on a grill for ever (a stage of no time); the coffee foods and machine are
// the coffee kitchen's.
const char kCatalogue[] =
    "<GameData><FoodTransformators><Transformator Name=\"Grill\"/><Transformator Name=\"MakeCoffeeBlack\"/>"
    "</FoodTransformators><Ingredients>"
    "<Ingredient Name=\"Bun\" Price=\"1\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"Ham\" Price=\"2\" TransformationStage=\"1\" Layout=\"Foods\" Object=\"Ham\"><Upgrades>"
    "<Upgrade Layout=\"Foods\" Object=\"HamRaw\"/><Upgrade Layout=\"Foods\" Object=\"Bun\"/></Upgrades></Ingredient>"
    "<Ingredient Name=\"HamRaw\" TransformationStage=\"0\" Layout=\"Foods\" Object=\"HamRaw\"><Preparation>"
    "<Transformator Name=\"Grill\" Time=\"5\" Result=\"Ham\"/></Preparation></Ingredient>"
    "<Ingredient Name=\"Dough\" Layout=\"Foods\" Object=\"Bun\"><Preparation>"
    "<Transformator Name=\"Grill\" Time=\"0\" Result=\"Bun\"/></Preparation></Ingredient>"
    "<Ingredient Name=\"CoffeeBlack\" Price=\"2\" Layout=\"Foods\" Object=\"Ham\"/>"
    "<Ingredient Name=\"ButtonCoffeeBlack\" Layout=\"Foods\" Object=\"Bun\"><Preparation>"
    "<Transformator Name=\"MakeCoffeeBlack\" Time=\"2\" Result=\"CoffeeBlack\"/></Preparation></Ingredient>"
    "</Ingredients><Dishes><Dish Name=\"Burger\" Price=\"5\" Layout=\"Dish_Burger\"><Ingredients>"
    "<Ingredient Name=\"Bun\" Order=\"1\"/><Ingredient Name=\"Ham\" Order=\"2\"/></Ingredients></Dish></Dishes>"
    "<Customers><Customer Name=\"Girl\" Layout=\"Customer_Girl\"/></Customers></GameData>";

// The table's places: "Big" and "Small" around the origin, "Right" a unit square around
// (3, 0) with a plate's box for foods at its top, "Far" places out of the way.
struct SPlace {
  const char* name;
  // (x, y) is the middle of the rectangle, so "Right" spans 2.5 to 3.5 in x, and a point exactly
  // on an edge counts as outside.
  float x, y, width, height;
};
// "RightItem" spans x 2.8 to 3.2 and y 0.2 to 0.4, so (3, 0.3) lies inside it, while (3.2, 0.3) on
// its edge and (3, 0) below it lie outside.
const SPlace kPlaces[] = {
    {"Big", 0.0f, 0.0f, 1.0f, 1.0f},       {"Small", 0.0f, 0.0f, 0.4f, 0.4f}, {"Right", 3.0f, 0.0f, 1.0f, 1.0f},
    {"RightItem", 3.0f, 0.3f, 0.4f, 0.2f}, {"Far1", 6.0f, 0.0f, 0.2f, 0.2f},  {"Far2", 7.0f, 0.0f, 0.2f, 0.2f},
    {"Far3", 8.0f, 0.0f, 0.2f, 0.2f},
};

// The string starts with a space so it can follow an element name directly; for example,
// ("Kitchen", "Right", 2) gives ` Layout="Kitchen" Object="Right" HitBoxPriority="2"`.
std::string Attributes(const char* layout, const char* object, int priority) {
  return std::string(" Layout=\"") + layout + "\" Object=\"" + object + "\" HitBoxPriority=\"" +
         std::to_string(priority) + "\"";
}

// Two hams over each other, a bun spawner the player cannot use; plates, devices and
// containers in pairs at "Right" with different priorities; a plate and a device that takes
// any food under the hams, whose plate box for foods is "Small".
std::string OverlapKitchen() {
  // clang-format off
  return "<Environment Layout=\"Kitchen\" UpgradesLayout=\"Props\" UpgradeMenu=\"Shop\"><Levels>"
         "<Level MinimumMoneyToWin=\"5\"><Sequence><Customer Type=\"Girl\" Delay=\"1\" ExitTime=\"9\">"
         "<Request Name=\"Burger\"/></Customer></Sequence><IngredientSpawnersForLevel>"
         "<IngredientSpawner Name=\"HamA\"/><IngredientSpawner Name=\"HamB\"/><IngredientSpawner Name=\"Buns\"/>"
         "<IngredientSpawner Name=\"FreeBuns\"/></IngredientSpawnersForLevel></Level></Levels>"
         "<Trash Layout=\"Kitchen\" Object=\"Far3\"/>"
         "<Containers><Container" + Attributes("Kitchen", "Right", 2) + "/><Container" +
         Attributes("Kitchen", "Right", 0) + "/></Containers>"
         "<CustomerSlots><CustomerSlot Layout=\"Kitchen\" Object=\"Far1\"/></CustomerSlots>"
         "<MoneySlots><MoneySlot Layout=\"Kitchen\" HitBox=\"Far2\" Object=\"Far2\"/></MoneySlots>"
         "<IngredientSpawners>"
         "<IngredientSpawner Name=\"HamA\" IngredientName=\"HamRaw\"" + Attributes("Kitchen", "Big", 1) + "/>"
         "<IngredientSpawner Name=\"HamB\" IngredientName=\"HamRaw\"" + Attributes("Kitchen", "Big", 2) + "/>"
         "<IngredientSpawner Name=\"Buns\" IngredientName=\"Bun\" UserControlled=\"False\"" +
         Attributes("Kitchen", "Right", 0) + "/>"
         "<IngredientSpawner Name=\"FreeBuns\" IngredientName=\"Bun\"" + Attributes("Kitchen", "Far1", 0) + "/>"
         "</IngredientSpawners><DishSlots>"
         "<DishSlot" + Attributes("Kitchen", "Right", 0) + " HitBox=\"Right\" HitBoxForIngredient=\"RightItem\">"
         "<Accepts Name=\"Bun\"/></DishSlot>"
         "<DishSlot" + Attributes("Kitchen", "Right", 1) + " HitBox=\"Right\" HitBoxForIngredient=\"RightItem\">"
         "<Accepts Name=\"Bun\"/></DishSlot>"
         "<DishSlot" + Attributes("Kitchen", "Small", 0) + " HitBox=\"Big\" HitBoxForIngredient=\"Small\"/>"
         "</DishSlots><FoodTransformators>"
         "<Transformator Name=\"Grill\"" + Attributes("Kitchen", "Right", 3) + " HitBox=\"Right\"/>"
         "<Transformator Name=\"Grill\"" + Attributes("Kitchen", "Right", 0) + " HitBox=\"Right\"/>"
         "<Transformator Name=\"Grill\"" + Attributes("Kitchen", "Big", 0) + " HitBox=\"Small\"/>"
         "</FoodTransformators></Environment>";
  // clang-format on
}

// The coffee kitchen: its button spawner shows whether its machine is making coffee.
const char kCoffeeKitchen[] =
    "<Environment Layout=\"Kitchen\" UpgradesLayout=\"Props\" UpgradeMenu=\"Shop\"><Levels>"
    "<Level MinimumMoneyToWin=\"5\"><Sequence><Customer Type=\"Girl\" Delay=\"1\" ExitTime=\"9\">"
    "<Request Name=\"CoffeeBlack\"/></Customer></Sequence><IngredientSpawnersForLevel>"
    "<IngredientSpawner Name=\"Black\"/></IngredientSpawnersForLevel></Level></Levels>"
    "<CustomerSlots/><MoneySlots/><IngredientSpawners>"
    "<IngredientSpawner Name=\"Black\" IngredientName=\"ButtonCoffeeBlack\" Layout=\"Coffee\" "
    "Object=\"root/Ingredients/BlackButtonIdle\" AutoPlace=\"True\"><AssociatedProps><Upgrade>"
    "<Prop Object=\"root/Ingredients/BlackButtonIdle\"/></Upgrade></AssociatedProps></IngredientSpawner>"
    "</IngredientSpawners><FoodTransformators>"
    "<Transformator Name=\"MakeCoffeeBlack\" Layout=\"Kitchen\" Object=\"Far1\" HitBox=\"Far1\"/>"
    "</FoodTransformators></Environment>";

// Each test gets a fresh fixture, so every level and manager below is built from exactly this
// content.
class CookingManagerTest : public CKitchenDayTest {
 protected:
  CookingManagerTest() {
    SLayoutFile table;
    for (const SPlace& place : kPlaces) {
      // Only the name and type come from LayoutObject; the position and size set next come from
      // the SPlace entry.
      SLayoutObjectRecord object = LayoutObject("Dummy", place.name);
      object.x = place.x;
      object.y = place.y;
      object.width = place.width;
      object.height = place.height;
      table.objects.push_back(object);
    }
    // The environments refer to this table as Layout="Kitchen", so it is registered under that
    // name.
    m_Folder.Add("Kitchen.2dl", WriteLayout2D(table));
    m_aLayouts.push_back("Kitchen");
    // Two looks: the checker and a panel.
    const std::vector<SLayoutResourceEntry> looks = {{"Texture", "Checker", "DemoChecker", {}},
                                                     {"Texture", "Panel", "SysMsg_CONT_Edge", {}}};
    // rfind(prefix, 0) == 0 is a prefix test, so only the two textures that the looks name are
    // copied from the demo content.
    for (const SArchiveFile& file : DemoContent()) {
      if (file.m_szPath.rfind("Textures/DemoChecker", 0) == 0 ||
          file.m_szPath.rfind("Textures/SysMsg_CONT_Edge", 0) == 0) {
        m_Folder.Add(file.m_szPath, file.m_aData);
      }
    }
    // Ham uses the Panel texture and Bun uses Checker, so an item's own look and its upgraded Bun
    // look can be told apart in the last test.
    AddSprites("Foods", looks, {{"Bun", "Checker"}, {"Ham", "Panel"}, {"HamRaw", "Checker"}});
    std::vector<std::pair<std::string, std::string>> buttons;
    // Pressed buttons get Checker and idle buttons get Panel, so the coffee test can tell the two
    // states apart by texture pointer.
    for (const char* colour : {"Black", "White"}) {
      buttons.push_back({std::string("root/Ingredients/") + colour + "ButtonPressed", "Checker"});
      buttons.push_back({std::string("root/Ingredients/") + colour + "ButtonIdle", "Panel"});
    }
    AddSprites("Coffee", looks, buttons);
    AddDummyLayout("Dish_Burger", 2);
    AddLayout("Customer_Girl", {"root/Happy", "root/Idle", "root/Angry"});
    AddLayout("Props", {"Nothing"});
    AddLayout("Shop", {"Back"});
    AddLayout("HUD_RequestBubbles", {"root/dummy1", "root/BubbleBar", "root/Bubble1", "root/Bubble2", "root/Bubble3"});
    // Load(0) reads Environment1 (the overlap kitchen) and Load(2) reads Environment3 (the coffee
    // kitchen).
    m_Folder.Add("App/Configs/Environment1.xml", OverlapKitchen());
    m_Folder.Add("App/Configs/Environment3.xml", kCoffeeKitchen);
    LoadCatalogue(kCatalogue);
    LendDay();
  }
  // The manager is reset before the level it was built on is unloaded, so it no longer points into
  // that level's slots or items.
  ~CookingManagerTest() override {
    m_Manager.Reset();
    m_Level.Unload();
  }

  // A layout of half-unit sprites (name, look) over those looks.
  void AddSprites(const char* name, const std::vector<SLayoutResourceEntry>& looks,
                  const std::vector<std::pair<std::string, std::string>>& sprites) {
    SLayoutFile file;
    file.resources = looks;
    for (const auto& [object, look] : sprites) {
      SLayoutObjectRecord record = LayoutObject("Sprite2D", object.c_str(), "Texture", look.c_str());
      // Every sprite is half a unit square, whatever its look.
      record.width = record.height = 0.5f;
      file.objects.push_back(record);
    }
    m_Folder.Add(std::string(name) + ".2dl", WriteLayout2D(file));
    m_aLayouts.push_back(name);
  }

  // The last test calls this once per case, after writing the profile, so each level is built
  // under that case's upgrades.
  void Load(int32_t environment) {
    m_Level.Load(environment, 0);
    m_Level.Clear();
  }
  // The hover pass with the pointer there.
  void HoverAt(float x, float y) {
    // Only x and y matter for the hit tests; the other two components are zeroed.
    g_PointerPosition = {x, y, 0.0f, 0.0f};
    m_Manager.ReadInput();
    // false asks for a normal hover pass; passing true clears every hover, as the second test
    // shows.
    m_Manager.UpdateHoveredSlot(false);
  }
  // Hovering first makes the click land on whatever is under the pointer; the latched click is
  // then handled by one 0.5 s Update.
  void ClickAt(float x, float y) {
    HoverAt(x, y);
    m_Manager.SetClickLatch(true);
    m_Manager.Update(0.5f);
  }

  // Gathers each slot's current hover flag in list order, for comparison with the expected B
  // vectors.
  template <typename TSlot>
  static std::vector<bool> Hovered(const std::vector<TSlot*>& slots) {
    std::vector<bool> hovered;
    for (const TSlot* slot : slots) hovered.push_back(slot->m_Hover.m_bValue != 0);
    return hovered;
  }
  // The name must belong to the loaded environment, because FindSpawner's result is dereferenced
  // without a check.
  CIngredientSlot& Spawner(const char* name) { return *m_Level.FindSpawner(name); }

  CCookingManager m_Manager{m_Level};
};

using B = std::vector<bool>;

// In Load(0) the spawner list is HamA, HamB, Buns and FreeBuns. The plates are Right(0), Right(1)
// and the one hit by Big. The devices are Right(3), Right(0) and the one hit by Small. The
// containers are Right(2) and Right(0). The priorities are in brackets.
TEST_F(CookingManagerTest, OnlyTheHighestPriorityOfEachListStaysHovered) {
  Load(0);
  const std::vector<CFoodTransformator*>& devices = m_Level.GetDevices();
  const std::vector<CContainer*>& containers = m_Level.GetContainers();
  const struct {
    const char* name;
    const char* hand;  // a spawner whose food the hand holds, or none
    int device;        // which device holds an item (-1: none)
    int container;     // which container holds an item (-1: none)
    float x, y;
    // At (3, 0), a busy device of priority 3 clears the empty one of priority 0, but a busy one of
    // priority 0 leaves the empty one of priority 3 hovered. Containers behave the same way with
    // priorities 2 and 0.
    B spawners, plates, devices, containers;
    bool trash;
  } kCases[] = {
      // clang-format off
      {"hams over each other", nullptr, -1, -1, 0.0f, 0.0f, {false, true, false, false}, {false, false, false},
       {false, false, false}, {false, false}, false},
      {"empty devices and containers don't count", nullptr, -1, -1, 3.0f, 0.0f, {false, false, true, false},
       {false, true, false}, {true, true, false}, {true, true}, false},
      {"a busy device counts for an empty hand", nullptr, 0, 1, 3.0f, 0.0f, {false, false, true, false},
       {false, true, false}, {true, false, false}, {true, true}, false},
      {"the lower busy device counts alone", nullptr, 1, 0, 3.0f, 0.0f, {false, false, true, false},
       {false, true, false}, {true, true, false}, {true, false}, false},
      {"an edge is outside", nullptr, -1, -1, 2.5f, 0.0f, {false, false, false, false}, {false, false, false},
       {false, false, false}, {false, false}, false},
      {"a carried bun hovers plates by their food box", "FreeBuns", -1, -1, 3.0f, 0.3f, {false, false, false, false},
       {false, true, false}, {true, false, false}, {false, false}, false},
      {"the food box's edge is outside", "FreeBuns", -1, -1, 3.2f, 0.3f, {false, false, false, false},
       {false, false, false}, {true, false, false}, {false, false}, false},
      {"a busy device does not count for a carried food", "FreeBuns", 0, -1, 3.0f, 0.0f, {false, false, false, false},
       {false, false, false}, {true, true, false}, {false, false}, false},
      {"the trash", nullptr, -1, -1, 8.0f, 0.0f, {false, false, false, false}, {false, false, false},
       {false, false, false}, {false, false}, true},
      // clang-format on
  };
  for (const auto& c : kCases) {
    // Moving the pointer far off first keeps hover from carrying over from the previous case.
    HoverAt(100.0f, 100.0f);
    CIngredient* deviceItem = c.device >= 0 ? Spawner("HamA").Take() : nullptr;
    CIngredient* containerItem = c.container >= 0 ? Spawner("FreeBuns").Take() : nullptr;
    // Items are set straight into m_pItem, which makes the device or container busy for the hover
    // rules.
    if (deviceItem) devices[size_t(c.device)]->m_pItem = deviceItem;
    if (containerItem) containers[size_t(c.container)]->m_pItem = containerItem;
    if (c.hand) {
      // The bun is clicked at the spawner's own layout object "Far1", where FreeBuns sits, and the
      // ASSERT stops the test if the hand stays empty.
      const SLayoutObject& at = *Spawner(c.hand).m_pLayout->GetLayout()->Find("Far1");
      ClickAt(at.m_fX, at.m_fY);
      ASSERT_NE(m_Manager.GetHandIngredient(), nullptr) << c.name;
    }
    HoverAt(c.x, c.y);
    EXPECT_EQ(Hovered(m_Level.GetLevelSpawners()), c.spawners) << c.name;
    EXPECT_EQ(Hovered(m_Level.GetDishSlots()), c.plates) << c.name;
    EXPECT_EQ(Hovered(devices), c.devices) << c.name;
    EXPECT_EQ(Hovered(containers), c.containers) << c.name;
    EXPECT_EQ(m_Level.GetTrash()->m_Hover.m_bValue != 0, c.trash) << c.name;
    // Reset empties the hand; the device and container are emptied too, so the next case starts
    // from a bare table.
    m_Manager.Reset();
    if (deviceItem) devices[size_t(c.device)]->Reset();
    if (containerItem) containers[size_t(c.container)]->ReleaseItem();
  }
}

// At (0, 0), HamB (priority 2) beats HamA (priority 1). Because the player may use it, the plate
// and device under the hams lose their hover.
TEST_F(CookingManagerTest, AHoveredSpawnerTheHandMayUseClearsTheLaterLists) {
  Load(0);
  CDishSlot& plate = *m_Level.GetDishSlots()[2];
  CFoodTransformator& device = *m_Level.GetDevices()[2];
  HoverAt(0.0f, 0.0f);
  EXPECT_EQ(m_Manager.GetHoveredSpawner(), &Spawner("HamB"));
  EXPECT_FALSE(plate.m_Hover.m_bValue) << "under the hams";
  EXPECT_FALSE(device.m_Hover.m_bValue);
  // With a food in the hand the spawners are left out.
  ClickAt(0.0f, 0.0f);
  ASSERT_NE(m_Manager.GetHandIngredient(), nullptr);
  // With a food held, no spawner is hovered, so the plate and device under the hams become
  // hoverable. The device is hit through its "Small" box, and the plate through its "Small" food
  // box, because it has no Accepts list.
  HoverAt(0.0f, 0.0f);
  EXPECT_EQ(m_Manager.GetHoveredSpawner(), nullptr);
  EXPECT_TRUE(device.m_Hover.m_bValue);
  EXPECT_TRUE(plate.m_Hover.m_bValue) << "through its food box: it takes any food";
  // Everything cleared on request, the edges still told.
  m_Manager.Reset();
  HoverAt(3.0f, 0.0f);
  // After a normal hover over "Right", the clearing pass removes every plate hover, yet plate 1
  // still reports that its hover ended.
  m_Manager.UpdateHoveredSlot(true);
  EXPECT_EQ(Hovered(m_Level.GetDishSlots()), (B{false, false, false}));
  EXPECT_TRUE(m_Level.GetDishSlots()[1]->m_Hover.m_bEnded);
}

// The bun hovers the plate and the device at once, but one click puts it only on the plate and
// empties the hand.
TEST_F(CookingManagerTest, AFoodOverAPlateAndADeviceGoesOnThePlateOnly) {
  Load(0);
  CDishSlot& plate = *m_Level.GetDishSlots()[2];
  CFoodTransformator& device = *m_Level.GetDevices()[2];
  const SLayoutObject& far = *Spawner("FreeBuns").m_pLayout->GetLayout()->Find("Far1");
  ClickAt(far.m_fX, far.m_fY);
  CIngredient* bun = m_Manager.GetHandIngredient();
  ASSERT_NE(bun, nullptr);
  ClickAt(0.0f, 0.0f);
  EXPECT_TRUE(plate.m_Hover.m_bValue);
  EXPECT_TRUE(device.m_Hover.m_bValue);
  ASSERT_EQ(plate.GetDish().GetIngredients().size(), 1u);
  EXPECT_EQ(plate.GetDish().GetIngredients()[0], bun);
  EXPECT_EQ(device.m_pItem, nullptr);
  EXPECT_EQ(m_Manager.GetHandIngredient(), nullptr);
}

// Device 2 declares no foods. Dough's Grill stage has Time 0, so it keeps cooking without ever
// turning into a Bun: 100 updates × 0.5 s = 50 s on the timer.
TEST_F(CookingManagerTest, ADeviceWithoutAListTakesAnyFoodAndAStageOfNoTimeNeverEnds) {
  Load(0);
  CFoodTransformator& device = *m_Level.GetDevices()[2];
  CIngredient* dough = Spawner("FreeBuns").Take();
  dough->m_nFoodId = Food("Dough");
  ASSERT_TRUE(device.Put(dough));
  EXPECT_TRUE(device.m_bCooking);
  for (int i = 0; i < 100; ++i) device.Update(0.5f);
  EXPECT_EQ(dough->m_nFoodId, Food("Dough"));
  EXPECT_FLOAT_EQ(dough->m_fCookingTimer, 50.0f);
}

TEST_F(CookingManagerTest, AnEmptyPoolLeavesTheHandEmpty) {
  Load(0);
  CIngredientSlot& buns = Spawner("FreeBuns");
  std::vector<CIngredient*> taken;
  while (CIngredient* item = buns.Take()) taken.push_back(item);
  const SLayoutObject& far = *buns.m_pLayout->GetLayout()->Find("Far1");
  // Clicking the emptied spawner leaves both the hand and its source slot empty.
  ClickAt(far.m_fX, far.m_fY);
  EXPECT_EQ(m_Manager.GetHandIngredient(), nullptr);
  EXPECT_EQ(m_Manager.GetSourceSlot(), nullptr);
  // The drained items are released after the check.
  for (CIngredient* item : taken) item->Release();
}

// The button's prop uses the BlackButtonIdle object, and the fixture gives the pressed and idle
// objects different textures.
TEST_F(CookingManagerTest, TheCoffeeButtonLooksPressedWhileItsMachineWorks) {
  Load(2);
  CIngredientSlot& button = Spawner("Black");
  CFoodTransformator& machine = *m_Level.GetDevices()[0];
  Kestrom::CLayout2D& layout = *Layout("Coffee")->GetLayout();
  const TextureRecord* pressed = layout.Find("root/Ingredients/BlackButtonPressed")->m_pTexture;
  const TextureRecord* idle = layout.Find("root/Ingredients/BlackButtonIdle")->m_pTexture;
  ASSERT_NE(pressed, idle);
  const Kestrom::CSpriteData& look = button.GetProps().front().m_pNode->GetSpriteData();
  button.Update(0.5f);
  EXPECT_EQ(look.GetTexture(), idle);
  // Putting the button's food into the machine starts the MakeCoffeeBlack stage, and the button's
  // next update shows the pressed look.
  ASSERT_TRUE(machine.Put(button.Take()));
  button.Update(0.5f);
  EXPECT_EQ(look.GetTexture(), pressed);
  // Five updates × 0.5 s = 2.5 s, which is past the stage's Time of 2, so the machine stops and
  // the button turns idle again.
  for (int i = 0; i < 5; ++i) machine.Update(0.5f);
  EXPECT_FALSE(machine.m_bCooking);
  button.Update(0.5f);
  EXPECT_EQ(look.GetTexture(), idle);
}

// Slot 0 of the upgrades picks the food and its level: with no food set, or at level 0, Ham shows
// its own Panel look, and at level 1 it shows the Bun object's Checker look.
TEST_F(CookingManagerTest, AnItemTakesItsFoodsOwnLookUnlessUpgraded) {
  const TextureRecord* own = Layout("Foods")->GetLayout()->Find("Ham")->m_pTexture;
  const TextureRecord* firstUpgrade = Layout("Foods")->GetLayout()->Find("Bun")->m_pTexture;
  ASSERT_NE(own, firstUpgrade);
  const struct {
    bool placed;
    int32_t level;
    const TextureRecord* look;
  } kCases[] = {{false, 0, own}, {true, 0, own}, {true, 1, firstUpgrade}};
  for (const auto& c : kCases) {
    m_Profile.m_aUpgrades[0][kUpgradeFoodWord] = c.placed ? Food("Ham") : -1;
    m_Profile.m_aUpgrades[0][kUpgradeIngredientLevelWord] = c.level;
    Load(0);
    CIngredient* item = Spawner("HamA").Take();
    // The texture is cleared first so the check sees only what SetItemIcon chose, not a look left
    // over from Take.
    item->m_pNode->GetSpriteData().SetTexture(nullptr);
    m_Level.SetItemIcon(*item, Food("Ham"));
    EXPECT_EQ(item->m_nFoodId, Food("Ham"));
    EXPECT_EQ(item->m_pNode->GetSpriteData().GetTexture(), c.look) << c.placed << " " << c.level;
    item->Release();
  }
}

}  // namespace
