/*
 * Sets up a fixture that builds the test kitchen's layouts into the virtual folder, reads the
 * catalogue and lends its own members to the game's context before any test runs. A test first
 * calls Load with a sequence made from Customer and Request, then drives the day with Run. It can
 * also place one customer by hand with AtCounter and feed it dishes built by Take and Plate.
 * m_fClock is shared by Load and Run, so the manager sees day time from zero. The destructor drops
 * the manager before unloading the level.
 */
#pragma once

// A small kitchen read by the level data for the customers' tests: three customer places at
// x -0.6, 0 and 0.6, spawners of every food, a plate, the request bubble with its icon
// anchor 0.2 wide, and a context lending a player, statistics, a sound player whose effects
// record what is asked of them and a flying-scores node.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventManager.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Sound/dsutil.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_Ingredient.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_FlyingScoresNode.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Tests/Game/KitchenKit.h"
#include "Tests/Game/SoundPlayerKit.h"

namespace CustomerKit {

// Gives the catalogue LoadCatalogue reads. Burger and Meal number their ingredients with Order,
// Hotdog lists one without it. Nuts is marked Free, and Fries and Nuts each carry three upgrade
// prices.
inline const char kCatalogue[] =
    "<GameData><Ingredients>"
    "<Ingredient Name=\"Bun\" Price=\"1\" Layout=\"Foods\" Object=\"Bun\"/>"
    "<Ingredient Name=\"Meat\" Price=\"2\" Layout=\"Foods\" Object=\"Meat\"/>"
    "<Ingredient Name=\"Cola\" Price=\"3\" Layout=\"Foods\" Object=\"Cola\" OnServeSound=\"sound_serve_fastdrink\"/>"
    "<Ingredient Name=\"Fries\" Price=\"2\" Layout=\"Foods\" Object=\"Fries\"><Upgrades>"
    "<Upgrade Price=\"2\"/><Upgrade Price=\"3\"/><Upgrade Price=\"4\"/></Upgrades></Ingredient>"
    "<Ingredient Name=\"Nuts\" Price=\"1\" Free=\"True\" Layout=\"Foods\" Object=\"Nuts\"><Upgrades>"
    "<Upgrade Price=\"1\"/><Upgrade Price=\"2\"/><Upgrade Price=\"5\"/></Upgrades></Ingredient>"
    "</Ingredients><Dishes>"
    "<Dish Name=\"Burger\" Price=\"6\" Layout=\"Dish_Burger\" OnServeSound=\"sound_serve_burger\"><Ingredients>"
    "<Ingredient Name=\"Bun\" Order=\"1\"/><Ingredient Name=\"Meat\" Order=\"2\"/></Ingredients></Dish>"
    "<Dish Name=\"Hotdog\" Price=\"4\" Layout=\"Dish_Burger\" OnServeSound=\"sound_serve_burger\"><Ingredients>"
    "<Ingredient Name=\"Meat\"/></Ingredients></Dish>"
    "<Dish Name=\"Meal\" Price=\"9\" Layout=\"Dish_Burger\"><Ingredients>"
    "<Ingredient Name=\"Meat\" Order=\"1\"/><Ingredient Name=\"Fries\" Order=\"2\"/>"
    "<Ingredient Name=\"Cola\" Order=\"3\"/></Ingredients></Dish>"
    "</Dishes><Customers><Customer Name=\"Girl\" Layout=\"Customer_Girl\"/></Customers></GameData>";

// A customer element of the sequence.
inline std::string Customer(float delay, float exitTime, const std::string& requests, float tipTime = 4.0f) {
  // std::to_string writes six decimals, so a delay of 1.5 becomes "1.500000". requests goes in
  // unchanged, so it should be Request elements joined together.
  return "<Customer Type=\"Girl\" Delay=\"" + std::to_string(delay) + "\" TipTime=\"" + std::to_string(tipTime) +
         "\" ExitTime=\"" + std::to_string(exitTime) + "\">" + requests + "</Customer>";
}

// alternatives is put inside the element as given, so an empty string makes an empty Request.
inline std::string Request(const char* name, const std::string& alternatives = "") {
  return std::string("<Request Name=\"") + name + "\">" + alternatives + "</Request>";
}

// Builds a single level that needs 10 money to win and whose Sequence is the caller's text.
inline std::string EnvironmentFile(const std::string& sequence) {
  std::string file =
      "<Environment Layout=\"Kitchen\" UpgradesLayout=\"Props\" UpgradeMenu=\"Shop\"><Levels>"
      "<Level MinimumMoneyToWin=\"10\"><Sequence>" +
      sequence + "</Sequence></Level></Levels>";
  file += "<CustomerSlots>";
  // The slot objects are Kitchen layout names, so customer place 0, 1 and 2 sit at x -0.6, 0 and
  // 0.6.
  for (const char* slot : {"Slot1", "Slot2", "Slot3"}) {
    file += std::string("<CustomerSlot Layout=\"Kitchen\" Object=\"") + slot + "\"/>";
  }
  file += "</CustomerSlots><MoneySlots>";
  for (const char* coin : {"Coin1", "Coin2", "Coin3"}) {
    // Each coin uses the same Kitchen object for both its hit box and its position.
    file += std::string("<MoneySlot Layout=\"Kitchen\" HitBox=\"") + coin + "\" Object=\"" + coin + "\"/>";
  }
  file += "</MoneySlots><IngredientSpawners>";
  // Each spawner is named after its ingredient, which is what lets Take find it through
  // FindSpawner(food). All five share the Place object.
  for (const char* food : {"Bun", "Meat", "Cola", "Fries", "Nuts"}) {
    file += std::string("<IngredientSpawner Name=\"") + food + "\" IngredientName=\"" + food +
            "\" Layout=\"Kitchen\" Object=\"Place\" PoolSize=\"4\"/>";
  }
  // There is only one dish slot, and Plate uses it as index 0.
  return file +
         "</IngredientSpawners><DishSlots><DishSlot Layout=\"Kitchen\" Object=\"Plate\" HitBox=\"Plate\" "
         "HitBoxForIngredient=\"Plate\"/></DishSlots></Environment>";
}

// Holds the name and rectangle of one layout object as AddPlacedLayout writes it.
struct SPlaced {
  const char* name;
  float x, y, width, height;
};

}  // namespace CustomerKit

class CCustomerTest : public CKitchenTest {
 protected:
  // 1/64 is exact in float, so sums of whole steps in m_fClock stay exact.
  static constexpr float kStep = 1.0f / 64.0f;

  CCustomerTest() {
    using CustomerKit::SPlaced;
    AddLayout("Foods", {"Bun", "Meat", "Cola", "Fries", "Nuts"});
    AddDummyLayout("Dish_Burger", 2);
    AddPlacedLayout("Customer_Girl", {{"root/Dress", 0, 0, 0.3f, 0.5f},
                                      {"root/Happy", 0, 0.2f, 0.1f, 0.1f},
                                      {"root/Idle", 0, 0.2f, 0.1f, 0.1f},
                                      {"root/Angry", 0, 0.2f, 0.1f, 0.1f},
                                      {"root/Hair", 0, 0.3f, 0.2f, 0.1f},
                                      {"root/DressAndHair", 0, 0, 0.1f, 0.1f}});
    AddPlacedLayout("Kitchen", {{"Slot1", -0.6f, -0.3f, 0.4f, 0.6f},
                                {"Slot2", 0.0f, -0.3f, 0.4f, 0.6f},
                                {"Slot3", 0.6f, -0.3f, 0.4f, 0.6f},
                                {"Coin1", -0.6f, -0.7f, 0.1f, 0.1f},
                                {"Coin2", 0.0f, -0.7f, 0.1f, 0.1f},
                                {"Coin3", 0.6f, -0.7f, 0.1f, 0.1f},
                                {"Place", 0.5f, -0.8f, 0.1f, 0.1f},
                                {"Plate", 0.2f, -0.8f, 0.2f, 0.1f}});
    AddLayout("Props", {"Wall"});
    AddLayout("Shop", {"Back"});
    AddPlacedLayout("HUD_RequestBubbles", {{"root/dummy1", 0.05f, 0.02f, 0.2f, 0.2f},
                                           {"root/BubbleBar", 0.0f, -0.12f, 0.4f, 0.03f},
                                           {"root/Bubble1", -0.05f, -0.2f, 0.05f, 0.05f},
                                           {"root/Bubble2", -0.02f, -0.14f, 0.08f, 0.07f},
                                           {"root/Bubble3", 0.0f, 0.05f, 0.5f, 0.3f}});
    LoadCatalogue(CustomerKit::kCatalogue);
    ReleaseDirectSound();
    SetAppActive(true);
    // Each effect id gets its own recording sound, so a test reads m_aSounds[id] to see what that
    // effect was asked.
    for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) m_SoundTable.Set(id, &m_aSounds[id]);
    m_SoundPlayer.Init("Music/", true, m_SoundTable);
    Pannato::CDataIniter::InitProfile(m_Profile);
    // Awarded already, so that no award plays its sound among the customers' ones.
    for (Pannato::SAchievementRecord& achievement : m_Profile.m_aAchievements) achievement.m_bAwarded = 1;
    Pannato::CContext& context = *Pannato::CContext::Get();
    context.m_pEventManager = &m_Events;
    context.m_pLevelData = &m_Level;
    context.m_pStats = &m_Stats;
    context.m_pSoundPlayer = &m_SoundPlayer;
    context.m_pFlyingScores = &m_Scores;
    m_pPlayer = std::make_unique<Pannato::CPlayer>();
    m_pPlayer->SetProfile(&m_Profile);
    context.m_pPlayer = m_pPlayer.get();
    m_pManager = std::make_unique<Pannato::CCustomerManager>(&m_Events);
    m_pManager->SetArrivalLimit(10);
  }
  ~CCustomerTest() override {
    // Reset first so the manager no longer holds the level's customers when Unload runs.
    m_pManager.reset();
    m_Level.Unload();
    SetAppActive(false);
  }

  void AddPlacedLayout(const char* name, const std::vector<CustomerKit::SPlaced>& objects) {
    SLayoutFile file;
    for (const CustomerKit::SPlaced& placed : objects) {
      // Every object is a Dummy whose position and size are overwritten with the given rectangle.
      // The file is saved as name.2dl and the name is recorded in m_aLayouts.
      SLayoutObjectRecord object = LayoutObject("Dummy", placed.name);
      object.x = placed.x;
      object.y = placed.y;
      object.width = placed.width;
      object.height = placed.height;
      file.objects.push_back(object);
    }
    m_Folder.Add(std::string(name) + ".2dl", WriteLayout2D(file));
    m_aLayouts.push_back(name);
  }

  // The level with that sequence, the day reset. The manager lets go of the customers of
  // the level before.
  void Load(const std::string& sequence) {
    m_pManager->ResetDay();
    m_Folder.Add("App/Configs/Environment1.xml", CustomerKit::EnvironmentFile(sequence));
    m_Level.Load(0, 0);
    // Clearing and resetting the record happen after loading, so figures from an earlier day do
    // not leak in. The second ResetDay then starts the manager on the new level.
    m_Level.Clear();
    m_Stats.ResetLevelRecord();
    m_pManager->ResetDay();
    // The clock returns to zero, so the second argument of Update counts from this day's start.
    m_fClock = 0.0f;
  }

  // Runs the day that long in steps of kStep.
  void Run(float seconds) {
    // Subtracting half a step keeps rounding from adding a step. For example, Run(1.0f) stops once
    // t reaches 64/64, after exactly 64 updates.
    for (float t = 0.0f; t < seconds - kStep / 2; t += kStep) {
      m_fClock += kStep;
      m_pManager->Update(kStep, m_fClock);
    }
  }

  // Places the sequence's customer at place index and brings it to the counter.
  Pannato::CCustomer& AtCounter(size_t customer, size_t place) {
    // customer indexes the level's customers and place indexes the three slots. Only this customer
    // is updated, so m_fClock does not advance.
    Pannato::CCustomer& c = *m_Level.GetCustomers()[customer];
    c.Place(m_Level.GetCustomerSlots()[place]);
    while (c.m_nState == Pannato::CCustomer::kStateWalkingIn) c.Update(kStep);
    return c;
  }

  Pannato::CIngredient* Take(const char* food) { return m_Level.FindSpawner(food)->Take(); }
  // The plate holding a recognised dish of those foods.
  Pannato::CDish& Plate(const std::vector<const char*>& foods) {
    // Release empties the plate first, so earlier foods do not stay. Foods are then added in the
    // given order, so {"Bun", "Meat"} builds the Burger.
    Pannato::CDish& dish = m_Level.GetDishSlots()[0]->GetDish();
    dish.Release();
    for (const char* food : foods) dish.AddIngredient(Take(food));
    return dish;
  }

  // The food's place in the first environment's upgrade table at that level.
  void SetFoodLevel(int32_t place, const char* food, int32_t level) {
    // Two words of environment 0's upgrade table, at offset place, hold the food's id from Food
    // and its level.
    m_Profile.m_aUpgrades[0][Pannato::kUpgradeFoodWord + place] = Food(food);
    m_Profile.m_aUpgrades[0][Pannato::kUpgradeIngredientLevelWord + place] = level;
  }

  Pannato::SLevelRecord& Record() { return *m_Stats.GetLevelRecord(); }
  static bool Shown(const Kestrom::ISceneNode* node) { return node->m_nFlags & Kestrom::SCENE_NODE_SHOWN; }
  // Whether the model shows that object of its layout.
  static bool ShowsObject(const Pannato::CCustomer& customer, const char* name) {
    const Pannato::CLayout3DNode& model = *customer.GetModelNode();
    // The object's index comes from looking its name up in the layout data.
    return model.IsObjectVisible(uint32_t(model.GetLayoutData()->Find(name)->m_nIndex));
  }
  // A seed whose first draw has that parity.
  static void SeedFirstDraw(bool even) {
    // Tries seeds 1, 2, 3 and so on until the first RandInt has the wanted parity. It then seeds
    // again with that value, so the next draw in the code under test is that same first draw.
    for (unsigned seed = 1;; ++seed) {
      SeedRandom(seed);
      if ((RandInt() % 2 == 0) == even) {
        SeedRandom(seed);
        return;
      }
    }
  }

  Kestrom::CEventManager m_Events;
  Pannato::SProfile m_Profile;
  std::unique_ptr<Pannato::CPlayer> m_pPlayer;
  Pannato::CStats m_Stats;
  // One recording sound per effect id, all set into m_SoundTable in the constructor.
  CRecordingSound m_aSounds[Pannato::kEffectSoundCount];
  CSoundTable m_SoundTable;
  Pannato::CSoundPlayer m_SoundPlayer;
  Pannato::CFlyingScoresNode m_Scores;
  // Built on the base fixture's scene and resource manager. It is declared after the sound player
  // and statistics it uses through the context.
  Pannato::CLevelData m_Level{&m_Scene, &m_Resources.Manager()};
  std::unique_ptr<Pannato::CCustomerManager> m_pManager;
  // Advanced only by Run and reset to zero by Load.
  float m_fClock = 0.0f;
};
