/*
 * Checks the demo's five kitchens against its catalogue, once with the boolean parameter false and
 * once true, as passed to MountDemoContent. The fixture makes the resource manager global, adds
 * the game's scene groups, mounts and lists the content, loads the game data, and lends data,
 * sounds and level to a fresh CContext; its destructor undoes this in reverse. Each test loads
 * days through m_Level and checks them: the kitchens load, their orders can be made and pay the
 * goal, dishes are recognised, layouts hold the names the code looks for, clicks and bubbles fit,
 * difficulty rises, and achievements can be reached. The helpers derive makeable foods, click
 * boxes, prices, and catalogue names read from GameData.xml.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MaskNode.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_Request.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"
#include "Support/SourceFile.h"

using namespace Pannato;

namespace {

// Every loop over kitchens runs from 0 to this count.
const int32_t kEnvironmentCount = 5;

// The demo's kitchens over the demo catalogue, from the demo's resource list.
class EnvironmentContentTest : public testing::TestWithParam<bool> {
 protected:
  // The manager is made global before the content is mounted and listed, and the context is
  // created only after the game data loads; the context then points at fixture members, so it must
  // be deleted before they are destroyed.
  EnvironmentContentTest() {
    Kestrom::CResourceManager::SetGlobal(&m_Resources.Manager());
    m_Scene.AddGroupAfter("Game_Group", "Default");
    AddGameSceneGroups(m_Scene, "Game_Group");
    MountDemoContent(m_Folder, GetParam());
    m_Resources.LoadList("App/Configs/Pannato_Resources.xml");
    m_Data.Load();
    CContext::Create();
    CContext::Get()->m_pGameData = &m_Data;
    CContext::Get()->m_pSoundPlayer = &m_Sounds;
    CContext::Get()->m_pLevelData = &m_Level;
  }
  // The level is unloaded while the context and the global manager still exist, and the global is
  // cleared last so no later fixture sees a dead manager.
  ~EnvironmentContentTest() override {
    m_Level.Unload();
    delete CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  // The foods the level's kitchen can give: what its user-controlled spawners give, and
  // what its devices make of them; a device that fills containers gives its product only
  // through a spawner of the level that supplies it.
  std::set<int32_t> MakeableFoods() const {
    // Foods from user-controlled spawners are reachable at once; the others are only recorded as
    // supplied, for devices that fill containers.
    std::set<int32_t> foods;
    std::set<int32_t> supplied;
    for (const CIngredientSlot* spawner : m_Level.GetLevelSpawners()) {
      (spawner->m_bUserControlled ? foods : supplied).insert(spawner->GetFoodId());
    }
    // Repeats whole passes until one adds no food, so chains of stages such as raw to cooked to a
    // further product are followed to their end.
    for (bool grew = true; grew;) {
      grew = false;
      for (const CFoodTransformator* device : m_Level.GetDevices()) {
        // Iterates a copy because foods grows inside the loop; a food added now is tried on the
        // next pass.
        for (int32_t food : std::set<int32_t>(foods)) {
          // A device with an empty accept list takes every food.
          const bool accepted =
              device->m_aAccepts.empty() || std::count(device->m_aAccepts.begin(), device->m_aAccepts.end(), food) > 0;
          const SStageEntry* stage = accepted ? m_Data.GetStage(food, device->m_nDeviceId) : nullptr;
          if (!stage) continue;
          // A container device's product counts only when a non-user spawner supplies it, since
          // the product reaches the player only through that spawner.
          if (!device->m_aContainers.empty() && !supplied.count(stage->m_nResultId)) continue;
          // insert reports whether the food was new, so a pass that only finds known foods ends
          // the loop.
          grew |= foods.insert(stage->m_nResultId).second;
        }
      }
    }
    return foods;
  }

  // A click box given by its centre and full width and height.
  struct SClickArea {
    std::string name;
    float x, y, width, height;
  };

  // A slot without a node takes no click.
  static void AddNodeArea(std::vector<SClickArea>& areas, const std::string& kind, const CSlot& slot) {
    if (!slot.GetNode()) return;
    // The box is centred on the node's position and sized by its sprite.
    const Vector4 centre = slot.GetNode()->GetPosition();
    const Kestrom::CSpriteData& sprite = slot.GetNode()->GetSpriteData();
    areas.push_back({kind, centre.x, centre.y, sprite.GetWidth(), sprite.GetHeight()});
  }

  // Where the loaded kitchen takes a click: every slot's node, and the plates' boxes for a
  // carried food.
  std::vector<SClickArea> ClickAreas() const {
    std::vector<SClickArea> areas;
    for (const CIngredientSlot* spawner : m_Level.GetSpawners())
      AddNodeArea(areas, FoodName(spawner->GetFoodId()), *spawner);
    for (const CFoodTransformator* device : m_Level.GetDevices()) AddNodeArea(areas, "device", *device);
    for (const CContainer* container : m_Level.GetContainers()) AddNodeArea(areas, "container", *container);
    for (const CDishSlot* plate : m_Level.GetDishSlots()) {
      AddNodeArea(areas, "plate", *plate);
      // A plate may have a separate hit box for a carried food, taken from its layout object.
      if (const Kestrom::SLayoutObject* box = plate->m_pIngredientHitBox) {
        areas.push_back({"plate's food box", box->m_fX, box->m_fY, box->m_fWidth, box->m_fHeight});
      }
    }
    for (const CCustomerSlot* place : m_Level.GetCustomerSlots()) {
      AddNodeArea(areas, "customer place", *place);
      AddNodeArea(areas, "money", *place->m_pMoneySlot);
    }
    if (const CTrashSlot* trash = m_Level.GetTrash()) AddNodeArea(areas, "trash", *trash);
    return areas;
  }

  // Two centred boxes overlap when their centres are closer than half their summed sizes on both
  // axes; touching edges do not count, so widths 2 and 2 with centres 2 apart do not overlap.
  static bool Overlap(const SClickArea& a, const SClickArea& b) {
    return std::abs(a.x - b.x) < (a.width + b.width) / 2 && std::abs(a.y - b.y) < (a.height + b.height) / 2;
  }

  // Numbers from one, so environment 0 and level 0 read "kitchen 1 day 1".
  static std::string DayName(int32_t environment, int32_t level) {
    return "kitchen " + std::to_string(environment + 1) + " day " + std::to_string(level + 1);
  }

  // What the loaded day's customers ask for, at the catalogue's prices.
  float DayPrices() const {
    float prices = 0.0f;
    for (const CCustomer* customer : m_Level.GetCustomers()) prices += CustomerPrices(*customer);
    return prices;
  }

  std::string ItemName(const CRequest& request) const {
    // Food requests are named from the food list and all others from the dish list, both indexed
    // by item id; at throws on an id past the list.
    return request.m_nKind == CRequest::kFood ? FoodName(request.m_nItemId) : m_DishNames.at(size_t(request.m_nItemId));
  }
  std::string FoodName(int32_t id) const { return m_FoodNames.at(size_t(id)); }

  // The sum of every request's price for one customer.
  static float CustomerPrices(const CCustomer& customer) {
    float prices = 0.0f;
    for (const auto& request : customer.GetRequests()) prices += request->GetPrice();
    return prices;
  }

  // The catalogue's names in file order, so by id.
  static std::vector<std::string> CatalogueNames(const char* section, const char* element) {
    TiXmlDocument document;
    document.Parse(ReadSourceFile("Content/App/Configs/GameData.xml").c_str());
    std::vector<std::string> names;
    const TiXmlElement* list = document.RootElement()->FirstChildElement(section);
    for (const TiXmlElement* e = list->FirstChildElement(element); e; e = e->NextSiblingElement(element)) {
      names.push_back(e->Attribute("Name"));
    }
    return names;
  }

  // A player over a fresh profile, lent through the context; the test sets its upgrades.
  SProfile& LendPlayer() {
    CDataIniter::InitProfile(m_Profile);
    m_Player.SetProfile(&m_Profile);
    CContext::Get()->m_pPlayer = &m_Player;
    return m_Profile;
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
  Kestrom::CSceneManager m_Scene;
  CGameData m_Data;
  CSoundPlayer m_Sounds;
  // Members are built in declaration order, so the scene and resource manager this level is built
  // on already exist.
  CLevelData m_Level{&m_Scene, &m_Resources.Manager()};
  SProfile m_Profile;
  CPlayer m_Player;
  // The name lists are read once, when the fixture is built, and stay constant for the test.
  const std::vector<std::string> m_FoodNames = CatalogueNames("Ingredients", "Ingredient");
  const std::vector<std::string> m_DishNames = CatalogueNames("Dishes", "Dish");
};

// Loads every level of the first kitchen and checks the slot counts each one must have.
TEST_P(EnvironmentContentTest, EveryLevelLoadsItsKitchen) {
  for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
    m_Level.Load(0, level);
    ASSERT_TRUE(m_Level.IsLoaded()) << level;
    EXPECT_EQ(m_Level.GetSpawners().size(), 10u);
    EXPECT_EQ(m_Level.GetDevices().size(), 3u);
    EXPECT_EQ(m_Level.GetContainers().size(), 3u);
    EXPECT_EQ(m_Level.GetDishSlots().size(), 3u);
    EXPECT_EQ(m_Level.GetCustomerSlots().size(), 3u);
    ASSERT_NE(m_Level.GetTrash(), nullptr);
    EXPECT_GT(m_Level.GetDayLength(), 0.0f);
  }
  // After the loop the last level is still loaded; its devices are checked from here on.
  const std::vector<CFoodTransformator*>& devices = m_Level.GetDevices();
  EXPECT_EQ(devices[0]->m_nLoopSound, 25);
  EXPECT_EQ(devices[1]->m_nLoopSound, 25);
  EXPECT_NE(devices[0]->m_pEffect, nullptr);
  const CFoodTransformator& fryer = *devices[2];
  EXPECT_EQ(fryer.m_nDeviceId, m_Data.GetDeviceId("Fryer"));
  EXPECT_EQ(fryer.m_bAllowTake, 0);
  // The fryer fills every container of the kitchen, in the same order.
  EXPECT_EQ(fryer.m_aContainers, m_Level.GetContainers());
  EXPECT_EQ(m_Level.GetContainers()[2], m_Level.FindContainer("FriesTray3"));
  for (const CCustomerSlot* place : m_Level.GetCustomerSlots()) {
    ASSERT_NE(place->m_pMoneySlot->GetCoinNode()->GetTexAnimObject(), nullptr) << "a coin is animated";
  }
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[0]->m_vPlace.x, -0.6f);
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[2]->m_vPlace.x, 0.6f);
}

// For every day, each ordered food and each food of an ordered dish's recipe must be makeable, the
// orders must pay at least the goal, and a supplying spawner must hold enough for every container
// of a container device.
TEST_P(EnvironmentContentTest, EveryLevelCanBeServedAndWon) {
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
      m_Level.Load(environment, level);
      const std::set<int32_t> foods = MakeableFoods();
      const std::string day = DayName(environment, level);
      for (const CCustomer* customer : m_Level.GetCustomers()) {
        for (const auto& request : customer->GetRequests()) {
          if (request->m_nKind == CRequest::kFood) {
            EXPECT_TRUE(foods.count(request->m_nItemId)) << day << " food " << request->m_nItemId;
            continue;
          }
          for (const SRecipeEntry& entry : m_Data.GetDishDef(request->m_nItemId)->m_aRecipe) {
            EXPECT_TRUE(foods.count(entry.m_nFoodId)) << day << " dish " << request->m_nItemId;
          }
        }
      }
      EXPECT_GE(DayPrices(), m_Level.GetMinimumMoneyToWin()) << day;
      for (const CFoodTransformator* device : m_Level.GetDevices()) {
        if (device->m_aContainers.empty()) continue;
        for (const CIngredientSlot* spawner : m_Level.GetSpawners()) {
          if (spawner->m_bUserControlled) continue;
          // Each non-user spawner's pool must hold at least as many items as a filling device has
          // containers.
          EXPECT_GE(size_t(spawner->GetPool().GetCapacity()), device->m_aContainers.size());
        }
      }
    }
  }
  // The first day of the first kitchen has three customers and starts three spawners.
  m_Level.Load(0, 0);
  EXPECT_EQ(m_Level.GetCustomers().size(), 3u);
  EXPECT_EQ(m_Level.GetLevelSpawners().size(), 3u) << "no other hint starts on the first day";
}

// Each dish is put together on a plate of a kitchen whose plates take all its foods.
TEST_P(EnvironmentContentTest, EveryDishIsRecognisedFromItsFoodsInRecipeOrder) {
  std::set<int32_t> assembled;
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    // The last day is loaded, and the first plate stands in for every plate of the kitchen.
    m_Level.Load(environment, CLevelData::kLevelCount - 1);
    CDishSlot& slot = *m_Level.GetDishSlots()[0];
    // Spawners of every food that live as long as the dish.
    std::vector<std::unique_ptr<CIngredientSlot>> spawners;
    for (int32_t food = 0; food < m_Data.GetFoodCount(); ++food) {
      // One spawner per food, owned by this vector so each taken food outlives the dish it is put
      // on.
      spawners.push_back(std::make_unique<CIngredientSlot>(nullptr, "test", 4, food, nullptr));
    }
    for (int32_t dishId = 0; dishId < m_Data.GetDishCount(); ++dishId) {
      std::vector<SRecipeEntry> recipe = m_Data.GetDishDef(dishId)->m_aRecipe;
      const bool takesAll = std::all_of(recipe.begin(), recipe.end(), [&](const SRecipeEntry& entry) {
        return std::count(slot.m_aAccepts.begin(), slot.m_aAccepts.end(), entry.m_nFoodId) > 0;
      });
      // A dish whose foods this plate does not all accept is left for another kitchen; the final
      // check needs every dish assembled somewhere.
      if (!takesAll) continue;
      // Foods go in by their m_nOrder, and the stable sort keeps the written order among equal
      // orders.
      std::stable_sort(recipe.begin(), recipe.end(),
                       [](const SRecipeEntry& a, const SRecipeEntry& b) { return a.m_nOrder < b.m_nOrder; });
      for (const SRecipeEntry& entry : recipe) {
        ASSERT_TRUE(slot.Put(spawners[size_t(entry.m_nFoodId)]->Take())) << environment << " " << dishId;
      }
      EXPECT_TRUE(slot.GetDish().IsRecognised()) << dishId;
      EXPECT_EQ(slot.GetDish().GetDishId(), dishId);
      // Releasing the dish empties the plate for the next recipe.
      slot.GetDish().Release();
      assembled.insert(dishId);
    }
    // The partial dish checks run only in the first kitchen.
    if (environment > 0) continue;
    const auto put = [&](const char* food) { return slot.Put(spawners[size_t(m_Data.GetFoodId(food))]->Take()); };
    ASSERT_TRUE(put("BreadHamburger"));
    ASSERT_TRUE(put("Ham"));
    // Recognition follows each put: bread and ham make a Hamburger, the salad turns it into a
    // HamburgerSalad, and the plate refuses a Cola.
    EXPECT_EQ(slot.GetDish().GetDishId(), m_Data.GetDishId("Hamburger"));
    ASSERT_TRUE(put("FastFoodSalad"));
    EXPECT_EQ(slot.GetDish().GetDishId(), m_Data.GetDishId("HamburgerSalad"));
    EXPECT_FALSE(put("Cola"));
    slot.GetDish().Release();
  }
  EXPECT_EQ(assembled.size(), size_t(m_Data.GetDishCount()));
}

// The customers' faces change with their mood and their dress and hair are drawn anew. The
// mood shows one face and hides the others: a face hidden in the layout itself would never
// be drawn.
TEST_P(EnvironmentContentTest, EveryCustomerTypeHasItsThreeFacesADressAndHair) {
  // With no customer types the loop below would check nothing.
  ASSERT_GT(m_Data.GetCustomerCount(), 0);
  for (int32_t id = 0; id < m_Data.GetCustomerCount(); ++id) {
    const Kestrom::CResourceLayout2D* resource = m_Data.GetCustomerDef(id)->m_pLayout;
    ASSERT_NE(resource, nullptr) << id;
    const Kestrom::CLayout2D& layout = *resource->GetLayout();
    for (const char* face : {"root/Happy", "root/Idle", "root/Angry"}) {
      const Kestrom::SLayoutObject* object = layout.Find(face);
      ASSERT_NE(object, nullptr) << id << face;
      EXPECT_TRUE(object->m_bVisible) << id << face << " is hidden in its layout";
    }
    bool dress = false, hair = false;
    // Any object whose name contains Dress or Hair counts, wherever it sits in the layout.
    for (uint32_t i = 0; i < layout.GetCount(); ++i) {
      const std::string name = layout.GetObject(i)->m_szName.GetText();
      dress = dress || name.find("Dress") != std::string::npos;
      hair = hair || name.find("Hair") != std::string::npos;
    }
    EXPECT_TRUE(dress && hair) << id;
  }
}

// The HUD's controls lie over the kitchen: none covers a place the player clicks, in any
// kitchen at any upgrade level, so a click on a drink's centre reaches the drink.
TEST_P(EnvironmentContentTest, NoPlaceThePlayerClicksLiesUnderAHudControl) {
  // Only the pause menu's box from the HUD layout is checked against the kitchen's click boxes.
  const Kestrom::CLayout2D& hud = *Kestrom::GetLayout2DResource(&m_Resources.Manager(), "HUD")->GetLayout();
  const Kestrom::SLayoutObject* const controls[] = {hud.Find("root/pausemenu")};
  ASSERT_NE(controls[0], nullptr);
  SProfile& profile = LendPlayer();
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    for (int32_t level = 0; level <= kMaxUpgradeLevel; ++level) {
      for (int32_t place = 0; place < kUpgradePlaceCount; ++place) {
        // Every upgrade place gets the same level for both its ingredient and its environment
        // word, so each kitchen is seen at every uniform upgrade level.
        profile.m_aUpgrades[environment][kUpgradeIngredientLevelWord + place] = level;
        profile.m_aUpgrades[environment][kUpgradeEnvironmentLevelWord + place] = level;
      }
      m_Level.Load(environment, CLevelData::kLevelCount - 1);
      // Upgrades are applied after loading, so the click boxes reflect the look bought at this
      // level.
      m_Level.ApplyUpgrades();
      const std::string look = "kitchen " + std::to_string(environment + 1) + " upgrade " + std::to_string(level);
      for (const SClickArea& area : ClickAreas()) {
        for (const Kestrom::SLayoutObject* control : controls) {
          EXPECT_FALSE(Overlap(
              area, {control->m_szName.GetText(), control->m_fX, control->m_fY, control->m_fWidth, control->m_fHeight}))
              << look << ": " << area.name << " under " << control->m_szName.GetText();
        }
      }
      // Hovering the centre of a spawner's node must find that spawner, so no other slot takes its
      // click.
      for (CIngredientSlot* spawner : m_Level.GetSpawners()) {
        if (!spawner->GetNode()) continue;
        const Vector4 centre = spawner->GetNode()->GetPosition();
        EXPECT_TRUE(spawner->UpdateHover(centre.x, centre.y)) << look << ": " << FoodName(spawner->GetFoodId());
      }
    }
  }
  // The level is unloaded and the lent player removed before the profile and player are destroyed.
  m_Level.Unload();
  CContext::Get()->m_pPlayer = nullptr;
}

// An axis-aligned rectangle by its four edges.
struct SRect {
  float left, right, bottom, top;
  // Inclusive, so an inner rectangle may touch the edges.
  bool Holds(const SRect& inner) const {
    return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
  }
  // Strict, so rectangles that only share an edge do not overlap.
  bool Overlaps(const SRect& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  // The smallest rectangle holding both.
  SRect Joined(const SRect& other) const {
    return {std::min(left, other.left), std::max(right, other.right), std::min(bottom, other.bottom),
            std::max(top, other.top)};
  }
};

// Where a layout node draws one of its pictures, in world units.
SRect DrawnRect(const CLayout3DNode& node, const Kestrom::SLayoutObject& object) {
  // The centre is the node's origin plus its scale times the object's offset; the size offset is
  // added before both scales apply. For example, node x 1 and scale 2 with object x 0.5, width 1,
  // scale 1 and no offset give centre 2 and edges 1 and 3.
  const float x = node.m_fX + node.m_fScaleX * object.m_fX, y = node.m_fY + node.m_fScaleY * object.m_fY;
  const float halfWidth = (object.m_fWidth + node.m_fSizeOffsetX) * node.m_fScaleX * object.m_fScaleX / 2;
  const float halfHeight = (object.m_fHeight + node.m_fSizeOffsetY) * node.m_fScaleY * object.m_fScaleY / 2;
  return {x - halfWidth, x + halfWidth, y - halfHeight, y + halfHeight};
}

// Every order of every day, with the looks of no upgrade and of every upgrade bought, fits its
// bubble: each picture of its icons lies inside the bubble's body, the icons keep apart, and
// the bubbles over neighbouring customer places keep apart.
TEST_P(EnvironmentContentTest, EveryOrderFitsItsBubble) {
  SProfile& profile = LendPlayer();
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    // Only no upgrade and the highest upgrade are tried, since these give the smallest and largest
    // request pictures.
    for (int32_t upgrade : {0, kMaxUpgradeLevel}) {
      for (int32_t place = 0; place < kUpgradePlaceCount; ++place) {
        profile.m_aUpgrades[environment][kUpgradeIngredientLevelWord + place] = upgrade;
      }
      for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
        m_Level.Load(environment, level);
        m_Level.ApplyUpgrades();
        const std::string day = DayName(environment, level) + " upgrade " + std::to_string(upgrade);
        float widest = 0.0f;
        for (CCustomer* customer : m_Level.GetCustomers()) {
          // Requests are shown before their icons are measured and hidden again after, so each
          // customer is measured as the player sees it.
          customer->ShowRequests(true);
          const CLayout3DNode& bubble = *customer->GetBubbleNode();
          // The bubble's body is its Bubble3 object; every icon must lie inside it.
          const SRect body = DrawnRect(bubble, *bubble.GetLayoutData()->Find("root/Bubble3"));
          std::vector<SRect> icons;
          for (const auto& request : customer->GetRequests()) {
            const CLayout3DNode& icon = *request->m_pIcon;
            std::optional<SRect> whole;
            for (uint32_t i = 0; i < icon.GetObjectCount(); ++i) {
              const Kestrom::SLayoutObject& picture = *icon.GetLayoutData()->GetObject(i);
              // A picture counts only when it is visible both in its layout and on the node.
              if (!picture.m_bVisible || !icon.IsObjectVisible(i)) continue;
              const SRect drawn = DrawnRect(icon, picture);
              // An icon's rectangle is the join of all its drawn pictures.
              whole = whole ? whole->Joined(drawn) : drawn;
            }
            ASSERT_TRUE(whole) << day << ": " << ItemName(*request) << " shows nothing";
            EXPECT_TRUE(body.Holds(*whole)) << day << ": " << ItemName(*request) << " of "
                                            << customer->GetRequests().size() << " leaves its bubble";
            for (const SRect& other : icons)
              EXPECT_FALSE(whole->Overlaps(other)) << day << ": " << ItemName(*request) << " covers another icon";
            icons.push_back(*whole);
          }
          customer->ShowRequests(false);
          widest = std::max(widest, body.right - body.left);
        }
        const std::vector<CCustomerSlot*>& places = m_Level.GetCustomerSlots();
        for (size_t i = 1; i < places.size(); ++i) {
          // The widest bubble of the day must be narrower than the gap between each pair of
          // neighbouring places.
          EXPECT_LT(widest, std::abs(places[i]->m_vPlace.x - places[i - 1]->m_vPlace.x)) << day;
        }
      }
    }
  }
  m_Level.Unload();
  CContext::Get()->m_pPlayer = nullptr;
}

// Every kitchen's table as it is written: its spawners, devices and places.
TEST_P(EnvironmentContentTest, EveryDayOfEveryKitchenLoadsClearsAndUnloads) {
  struct SKitchen {
    size_t spawners, devices, customerPlaces;
  };
  // Spawners, devices and customer places for kitchens one to five, in that order.
  const SKitchen kitchens[kEnvironmentCount] = {{10, 3, 3}, {8, 5, 4}, {8, 4, 4}, {9, 6, 4}, {7, 6, 4}};
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    const SKitchen& kitchen = kitchens[environment];
    for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
      const std::string day = DayName(environment, level);
      m_Level.Load(environment, level);
      ASSERT_TRUE(m_Level.IsLoaded()) << day;
      EXPECT_EQ(m_Level.GetSpawners().size(), kitchen.spawners) << day;
      EXPECT_EQ(m_Level.GetDevices().size(), kitchen.devices) << day;
      EXPECT_EQ(m_Level.GetCustomerSlots().size(), kitchen.customerPlaces) << day;
      EXPECT_EQ(m_Level.GetDishSlots().size(), 3u) << day;
      EXPECT_NE(m_Level.GetTrash(), nullptr) << day;
      EXPECT_FALSE(m_Level.GetLevelSpawners().empty()) << day;
      // Clear and then Unload must leave no customers or spawners behind, for every day.
      m_Level.Clear();
      m_Level.Unload();
      EXPECT_TRUE(m_Level.GetCustomers().empty()) << day;
      EXPECT_TRUE(m_Level.GetSpawners().empty()) << day;
    }
  }
}

// Within a kitchen no day is easier than the one before; each kitchen starts harder than the
// one before; a day lasts under four minutes and asks one thing a customer on days 1-5, up to
// two on days 6-12 and up to three after.
TEST_P(EnvironmentContentTest, TheDaysGrowHarderWithinEachKitchenAndFromOneToTheNext) {
  // Figures for one day; each is compared with the day before.
  struct SDay {
    size_t customers = 0;
    float meanDelay = 0, meanExit = 0, goalRatio = 0;
  };
  const float kTolerance = 1e-3f;
  // Starts at zero, so the first kitchen's first day only needs a positive goal ratio.
  float firstRatio = 0.0f;
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    SDay before;
    for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
      m_Level.Load(environment, level);
      const std::string day = DayName(environment, level);
      const std::vector<CCustomer*>& customers = m_Level.GetCustomers();
      ASSERT_GE(customers.size(), 2u) << day;
      SDay today;
      today.customers = customers.size();
      // Levels 0 to 4 allow one request, 5 to 11 two, and later levels three.
      const size_t mostRequests = level < 5 ? 1 : level < 12 ? 2 : 3;
      for (size_t i = 0; i < customers.size(); ++i) {
        // The first delay is the wait for the door to open; the others space the arrivals.
        if (i > 0) today.meanDelay += customers[i]->m_fDelay / float(customers.size() - 1);
        today.meanExit += customers[i]->m_fExitTime / float(customers.size());
        EXPECT_LE(customers[i]->GetRequests().size(), mostRequests) << day << " customer " << i;
      }
      // The share of the day's prices needed to win; a higher share makes a harder day.
      today.goalRatio = m_Level.GetMinimumMoneyToWin() / DayPrices();
      EXPECT_LT(m_Level.GetDayLength(), 240.0f) << day;
      if (level == 0) {
        // A kitchen's first day is compared with the first day of the kitchen before, not with
        // that kitchen's last day.
        EXPECT_GT(today.goalRatio, firstRatio) << day;
        firstRatio = today.goalRatio;
      } else {
        EXPECT_GE(today.customers, before.customers) << day;
        // Delays and exit times may only shrink, and goal ratios only grow, within a tolerance of
        // 1e-3.
        EXPECT_LE(today.meanDelay, before.meanDelay + kTolerance) << day;
        EXPECT_LE(today.meanExit, before.meanExit + kTolerance) << day;
        EXPECT_GE(today.goalRatio, before.goalRatio - kTolerance) << day;
      }
      before = today;
    }
  }
}

// After the first day each of the first kitchen's days brings one new thing, in the order the
// hints teach them, and asks for it first; the first two presses of the first day each place
// a food; the cheapest upgrade is within the first day's goal.
TEST_P(EnvironmentContentTest, TheFirstKitchenTeachesOneThingADay) {
  m_Level.Load(0, 0);
  std::vector<std::string> firstDay;
  for (const CCustomer* customer : m_Level.GetCustomers()) {
    // Every customer of the first day leaves after 45 seconds.
    EXPECT_EQ(customer->m_fExitTime, 45.0f);
    for (const auto& request : customer->GetRequests()) firstDay.push_back(ItemName(*request));
  }
  EXPECT_EQ(firstDay, (std::vector<std::string>{"Hamburger", "Hamburger", "Cola"}));
  EXPECT_EQ(m_Level.GetCustomers()[0]->m_fDelay, 3.0f);
  // The first day's goal is half of what its orders pay.
  EXPECT_FLOAT_EQ(m_Level.GetMinimumMoneyToWin(), DayPrices() / 2.0f);
  // The first two foods of the first day place themselves.
  EXPECT_TRUE(m_Level.FindSpawner("BreadHamburger")->m_bAutoPlace);
  EXPECT_TRUE(m_Level.FindSpawner("HamRaw")->m_bAutoPlace);
  const SFoodDef& cola = *m_Data.GetFoodDef(m_Data.GetFoodId("Cola"));
  // The Cola's upgrade at index 1 must cost less than the first day's goal.
  EXPECT_LT(cola.m_aUpgrades[1].m_fUpgradeCost, m_Level.GetMinimumMoneyToWin());

  std::set<std::string> known{"Hamburger", "Cola"};
  std::set<int32_t> knownSpawners;
  for (const CIngredientSlot* spawner : m_Level.GetLevelSpawners()) knownSpawners.insert(spawner->GetFoodId());
  const char* const lessons[] = {"Hotdog", "Fries", "HamburgerSalad", "HotdogKetchup", "Nuts"};
  for (int32_t level = 1; level <= 5; ++level) {
    m_Level.Load(0, level);
    const char* lesson = lessons[level - 1];
    std::set<std::string> asked;
    for (const CCustomer* customer : m_Level.GetCustomers()) {
      for (const auto& request : customer->GetRequests()) asked.insert(ItemName(*request));
    }
    std::vector<std::string> newThings;
    for (const std::string& name : asked) {
      if (!known.count(name)) newThings.push_back(name);
    }
    const int32_t lessonFood = m_Data.GetFoodId(lesson);
    // When the lesson is a food that is no dish and nobody orders it, the lesson is its new
    // spawner rather than a new order.
    if (lessonFood >= 0 && m_Data.GetDishId(lesson) < 0 && !asked.count(lesson)) {
      // A food nobody asks for: its spawner is what is new.
      EXPECT_TRUE(newThings.empty()) << lesson;
      EXPECT_TRUE(m_Level.HasSpawnerForFood(lessonFood) && !knownSpawners.count(lessonFood)) << lesson;
    } else {
      EXPECT_EQ(newThings, std::vector<std::string>{lesson});
      // Otherwise the lesson must be the only new thing ordered, and the first customer's first
      // request.
      EXPECT_EQ(ItemName(*m_Level.GetCustomers()[0]->GetRequests()[0]), lesson);
    }
    known.insert(asked.begin(), asked.end());
    for (const CIngredientSlot* spawner : m_Level.GetLevelSpawners()) knownSpawners.insert(spawner->GetFoodId());
  }
}

// What the achievements count is asked for in some kitchen, and often enough over the 75
// days (served once each) for every goal; each goal is no higher than the game can give.
TEST_P(EnvironmentContentTest, EveryAchievementCanBeReached) {
  CStats stats;
  stats.LoadAchievements();
  // Each achievement's goal is its first parameter.
  const auto goal = [&](int32_t n) { return stats.GetParams(n).m_fParam1; };
  const std::set<std::string> drinks{"Cola",     "Juice",   "IceTea",    "CoffeeBlack", "CoffeeWhite",
                                     "Cocktail", "RedWine", "WhiteWine", "Water"};
  const std::set<std::string> cookedByThemselves{"Fries", "CanteenSoup", "RestaurantSoup"};
  // Dishes holding one of these foods count toward the achievement with the paired index; both
  // pancakes count toward the same one.
  const std::pair<const char*, int32_t> dishCounters[] = {
      {"Sausage", 11}, {"Egg", 12}, {"PancakeTri", 13}, {"PancakeRound", 13}, {"VipSturgeon", 14}, {"VipOctopus", 15}};
  std::set<std::string> asked;
  int32_t counts[kAchievementCount] = {};
  float allPrices = 0.0f, bestWindow = 0.0f, bestDay = 0.0f;
  size_t mostPlaces = 0, mostUpgrades = 0, allUpgrades = 0;
  int32_t expertDays[kEnvironmentCount] = {};
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
      m_Level.Load(environment, level);
      std::vector<float> paid;
      for (const CCustomer* customer : m_Level.GetCustomers()) {
        paid.push_back(CustomerPrices(*customer));
        for (const auto& request : customer->GetRequests()) {
          const std::string name = ItemName(*request);
          asked.insert(name);
          if (request->m_nKind == CRequest::kFood) {
            // Food orders count toward the drinks achievement at index 9, and foods cooked by
            // themselves toward index 10.
            counts[9] += int32_t(drinks.count(name));
            counts[10] += int32_t(cookedByThemselves.count(name));
            continue;
          }
          const std::vector<SRecipeEntry>& recipe = m_Data.GetDishDef(request->m_nItemId)->m_aRecipe;
          // A dish counts once toward index 10 when any recipe food has a transformation stage
          // above zero.
          counts[10] += std::any_of(recipe.begin(), recipe.end(), [&](const SRecipeEntry& entry) {
            return m_Data.GetFoodDef(entry.m_nFoodId)->m_nTransformationStage > 0;
          });
          bool counted = false;
          for (const SRecipeEntry& entry : recipe) {
            asked.insert(FoodName(entry.m_nFoodId));
            for (const auto& [food, n] : dishCounters) {
              // Only the first recipe food that matches a listed food counts, so a dish adds at
              // most one to these counters.
              if (!counted && m_Data.GetFoodId(food) == entry.m_nFoodId) counts[n] += 1, counted = true;
            }
          }
        }
      }
      // Every customer place paid out at once.
      std::sort(paid.rbegin(), paid.rend());
      paid.resize(std::min(paid.size(), m_Level.GetCustomerSlots().size()));
      bestWindow = std::max(bestWindow, std::accumulate(paid.begin(), paid.end(), 0.0f));
      const float prices = DayPrices();
      allPrices += prices;
      bestDay = std::max(bestDay, prices);
      // Served at once, each customer tips as much as it pays.
      expertDays[environment] += int32_t(1.5f * m_Level.GetMinimumMoneyToWin() <= 2.0f * prices);
    }
    // Upgrade places for the kitchen's last loaded day, ingredient upgrades and props each capped
    // at seven.
    const size_t places = std::min(m_Level.GetIngredientUpgrades().size(), size_t(7)) +
                          std::min(m_Level.GetEnvironmentProps().size(), size_t(7));
    mostPlaces = std::max(mostPlaces, m_Level.GetCustomerSlots().size());
    mostUpgrades = std::max(mostUpgrades, places);
    allUpgrades += places;
  }
  for (const std::string& drink : drinks) EXPECT_TRUE(asked.count(drink)) << drink;
  for (const std::string& food : cookedByThemselves) EXPECT_TRUE(asked.count(food)) << food;
  for (const auto& [food, n] : dishCounters) EXPECT_TRUE(asked.count(food)) << food;
  for (int32_t n = 9; n <= 15; ++n) EXPECT_GE(float(counts[n]), goal(n)) << n;
  EXPECT_LE(goal(0), bestWindow);
  EXPECT_LE(goal(1), float(mostPlaces));
  EXPECT_LE(goal(2), allPrices);
  const int32_t experts = std::accumulate(std::begin(expertDays), std::end(expertDays), 0);
  EXPECT_LE(int32_t(goal(3)), experts);
  // Counts kitchens with enough expert days for the goal at index 4.
  const auto expertKitchens = std::count_if(std::begin(expertDays), std::end(expertDays),
                                            [&](int32_t days) { return days >= int32_t(goal(4)); });
  EXPECT_GE(expertKitchens, 1);
  EXPECT_LE(int32_t(goal(18)), expertKitchens);
  EXPECT_LE(size_t(goal(5)), allUpgrades);
  EXPECT_LE(size_t(goal(6)), mostUpgrades);
  EXPECT_LE(goal(7), bestDay);
  // The goal at index 8 can be no higher than the number of days in a kitchen, and the one at
  // index 17 no higher than all days in all kitchens.
  EXPECT_LE(int32_t(goal(8)), int32_t{CLevelData::kLevelCount});
  EXPECT_LE(int32_t(goal(17)), kEnvironmentCount * CLevelData::kLevelCount);
}

// The names the game's code looks up: the coffee kitchen's buttons, devices and four button
// looks, the wines and their pour buttons in the shop's places, and the drinks whose request
// pictures are scaled.
TEST_P(EnvironmentContentTest, TheNamesTheCodeLooksForAreThere) {
  const int32_t kCoffeeKitchen = 2;
  struct SButton {
    const char* button;
    const char* device;
    const char* drink;
  };
  const SButton coffees[] = {{"ButtonCoffeeBlack", "MakeCoffeeBlack", "CoffeeBlack"},
                             {"ButtonCoffeeWhite", "MakeCoffeeWhite", "CoffeeWhite"}};
  const SButton wines[] = {{"ButtonRedWine", "PourRedWine", "RedWine"},
                           {"ButtonWhiteWine", "PourWhiteWine", "WhiteWine"}};
  for (const SButton& made : {coffees[0], coffees[1], wines[0], wines[1]}) {
    // Each button food, put through its device, must give its drink.
    const SStageEntry* stage = m_Data.GetStage(m_Data.GetFoodId(made.button), m_Data.GetDeviceId(made.device));
    ASSERT_NE(stage, nullptr) << made.button;
    EXPECT_EQ(stage->m_nResultId, m_Data.GetFoodId(made.drink)) << made.button;
  }

  // The coffee kitchen's last day holds the button looks the code switches between.
  m_Level.Load(kCoffeeKitchen, CLevelData::kLevelCount - 1);
  for (const char* look : {"root/Ingredients/BlackButtonPressed", "root/Ingredients/BlackButtonIdle",
                           "root/Ingredients/WhiteButtonPressed", "root/Ingredients/WhiteButtonIdle"}) {
    EXPECT_NE(m_Level.GetTableLayout()->GetLayout()->Find(look), nullptr) << look;
  }
  for (const SButton& coffee : coffees) {
    const CIngredientSlot* spawner = m_Level.FindSpawner(coffee.button);
    ASSERT_NE(spawner, nullptr) << coffee.button;
    // A coffee button needs props, since its look changes while the machine runs.
    EXPECT_FALSE(spawner->GetProps().empty()) << "the button's look changes while the machine runs";
    const int32_t device = m_Data.GetDeviceId(coffee.device);
    EXPECT_TRUE(std::any_of(m_Level.GetDevices().begin(), m_Level.GetDevices().end(), [&](const CFoodTransformator* d) {
      return d->m_nDeviceId == device;
    })) << coffee.device;
  }

  // Buying a wine buys the next level of its button, at no cost of its own.
  for (int32_t environment : {3, 4}) {
    m_Level.Load(environment, CLevelData::kLevelCount - 1);
    std::vector<int32_t> places;
    for (const SIngredientUpgrade& upgrade : m_Level.GetIngredientUpgrades()) places.push_back(upgrade.m_nFoodId);
    ASSERT_EQ(places.size(), 7u) << environment;
    for (const char* wine : {"RedWine", "WhiteWine"}) {
      // Both wines must take one of the first five upgrade places.
      EXPECT_NE(std::find(places.begin(), places.begin() + 5, m_Data.GetFoodId(wine)), places.begin() + 5) << wine;
    }
    // The pour buttons take the last two places, red first, then white.
    EXPECT_EQ(places[5], m_Data.GetFoodId("ButtonRedWine"));
    EXPECT_EQ(places[6], m_Data.GetFoodId("ButtonWhiteWine"));
    for (const SButton& wine : wines) {
      const SFoodDef& button = *m_Data.GetFoodDef(m_Data.GetFoodId(wine.button));
      // Each pour button has as many upgrade levels as its wine, each costing nothing.
      EXPECT_EQ(button.m_aUpgrades.size(), m_Data.GetFoodDef(m_Data.GetFoodId(wine.drink))->m_aUpgrades.size());
      for (const SUpgradeEntry& level : button.m_aUpgrades) EXPECT_EQ(level.m_fUpgradeCost, 0.0f) << wine.button;
    }
  }

  // Both are asked for on their own somewhere, and water has a look at level 3.
  for (const char* drink : {"Water", "IceTea"}) {
    const int32_t food = m_Data.GetFoodId(drink);
    ASSERT_GE(food, 0) << drink;
    bool asked = false;
    // The search stops at the first kitchen whose last day orders the drink on its own.
    for (int32_t environment = 0; environment < kEnvironmentCount && !asked; ++environment) {
      m_Level.Load(environment, CLevelData::kLevelCount - 1);
      for (const CCustomer* customer : m_Level.GetCustomers()) {
        for (const auto& request : customer->GetRequests()) {
          asked = asked || (request->m_nKind == CRequest::kFood && request->m_nItemId == food);
        }
      }
    }
    EXPECT_TRUE(asked) << drink;
  }
  // More than three upgrade entries leaves an entry at index 3 for the water's level 3 look.
  EXPECT_GT(m_Data.GetFoodDef(m_Data.GetFoodId("Water"))->m_aUpgrades.size(), 3u);
}

// Each kitchen's shop document loads over the shop layout its environment file names, with a
// button for each upgrade place but the wines' pour buttons, which follow their wines.
TEST_P(EnvironmentContentTest, EveryKitchensShopLoadsOverItsLayoutWithAButtonPerPlace) {
  // The pour buttons follow their wines, so they get no shop button of their own.
  const std::set<int32_t> pourButtons{m_Data.GetFoodId("ButtonRedWine"), m_Data.GetFoodId("ButtonWhiteWine")};
  for (int32_t environment = 0; environment < kEnvironmentCount; ++environment) {
    m_Level.Load(environment, 0);
    const std::string document = "UpgradeMenu" + std::to_string(environment + 1);
    Kestrom::CResourceBuffer* buffer = Kestrom::GetBufferResource(&m_Resources.Manager(), document.c_str());
    ASSERT_NE(buffer, nullptr) << document;
    // The buffer is loaded only when not already loaded.
    if (!buffer->IsLoaded()) buffer->Load();
    CGuiLoader loader(&m_Resources.Manager(), nullptr, nullptr);
    // The screen is loaded over the shop layout of the kitchen's first day.
    std::unique_ptr<CGuiScreen> screen(loader.LoadScreen(m_Level.GetUpgradeMenuLayout(), buffer->GetData(),
                                                         buffer->GetSize(), document.c_str(),
                                                         buffer->GetPath().GetText(), 1));
    ASSERT_NE(screen, nullptr) << document;
    size_t places = 0;
    for (const SIngredientUpgrade& upgrade : m_Level.GetIngredientUpgrades())
      places += !pourButtons.count(upgrade.m_nFoodId);
    // Places 1 to n-1 have numbered buttons and the last uses ButtonUpgradeIngrLast: five places
    // give buttons 1 to 4 plus the last one.
    for (size_t place = 1; place < places; ++place) {
      EXPECT_NE(screen->FindItem(("ButtonUpgradeIngr" + std::to_string(place)).c_str()), nullptr) << document << place;
    }
    EXPECT_EQ(screen->FindItem(("ButtonUpgradeIngr" + std::to_string(places)).c_str()), nullptr) << document;
    EXPECT_NE(screen->FindItem("ButtonUpgradeIngrLast"), nullptr) << document;
    EXPECT_NE(screen->FindItem("ButtonUpgradeEnvLast"), nullptr) << document;
    EXPECT_EQ(m_Level.GetEnvironmentProps().size(), 3u) << document;
  }
}

TEST_P(EnvironmentContentTest, TheMiniGamesMaskHoldsAShape) {
  CMaskNode mask;
  mask.Init();
  // Counts cells below the shape limit, which form the shape.
  const std::vector<uint8_t>& cells = mask.GetCells();
  const auto shape =
      std::count_if(cells.begin(), cells.end(), [](uint8_t cell) { return cell < CMaskNode::kShapeLimit; });
  EXPECT_GT(shape, 1000);
  // The shape must hold more than 1000 cells and under half of all cells.
  EXPECT_LT(shape, CMaskNode::kCellCount / 2);
}

// Runs every test twice, with the parameter false and then true.
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, EnvironmentContentTest, testing::Bool());

}  // namespace
