#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_Container.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_DishSlot.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_MaskNode.h"
#include "Src/Game/PN_MoneySlot.h"
#include "Src/Game/PN_Request.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"

using namespace Pannato;

namespace {

// The demo's first kitchen over the demo catalogue, from the demo's resource list.
class EnvironmentContentTest : public testing::TestWithParam<bool> {
 protected:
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
  ~EnvironmentContentTest() override {
    m_Level.Unload();
    delete CContext::Get();
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  // The foods the level's kitchen can give: what its user-controlled spawners give, and
  // what its devices make of them; a device that fills containers gives its product only
  // through a spawner of the level that supplies it.
  std::set<int32_t> MakeableFoods() const {
    std::set<int32_t> foods;
    std::set<int32_t> supplied;
    for (const CIngredientSlot* spawner : m_Level.GetLevelSpawners()) {
      (spawner->m_bUserControlled ? foods : supplied).insert(spawner->GetFoodId());
    }
    for (bool grew = true; grew;) {
      grew = false;
      for (const CFoodTransformator* device : m_Level.GetDevices()) {
        for (int32_t food : std::set<int32_t>(foods)) {
          const bool accepted = device->m_aAccepts.empty() ||
                                std::count(device->m_aAccepts.begin(), device->m_aAccepts.end(), food) > 0;
          const SStageEntry* stage = accepted ? m_Data.GetStage(food, device->m_nDeviceId) : nullptr;
          if (!stage) continue;
          if (!device->m_aContainers.empty() && !supplied.count(stage->m_nResultId)) continue;
          grew |= foods.insert(stage->m_nResultId).second;
        }
      }
    }
    return foods;
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
  Kestrom::CSceneManager m_Scene;
  CGameData m_Data;
  CSoundPlayer m_Sounds;
  CLevelData m_Level{&m_Scene, &m_Resources.Manager()};
};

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
  const std::vector<CFoodTransformator*>& devices = m_Level.GetDevices();
  EXPECT_EQ(devices[0]->m_nLoopSound, 25);
  EXPECT_EQ(devices[1]->m_nLoopSound, 25);
  EXPECT_NE(devices[0]->m_pEffect, nullptr);
  const CFoodTransformator& fryer = *devices[2];
  EXPECT_EQ(fryer.m_nDeviceId, m_Data.GetDeviceId("Fryer"));
  EXPECT_EQ(fryer.m_bAllowTake, 0);
  EXPECT_EQ(fryer.m_aContainers, m_Level.GetContainers());
  EXPECT_EQ(m_Level.GetContainers()[2], m_Level.FindContainer("FriesTray3"));
  for (const CCustomerSlot* place : m_Level.GetCustomerSlots()) {
    ASSERT_NE(place->m_pMoneySlot->GetCoinNode()->GetTexAnimObject(), nullptr) << "a coin is animated";
  }
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[0]->m_vPlace.x, -0.6f);
  EXPECT_FLOAT_EQ(m_Level.GetCustomerSlots()[2]->m_vPlace.x, 0.6f);
}

TEST_P(EnvironmentContentTest, EveryLevelCanBeServedAndWon) {
  for (int32_t level = 0; level < CLevelData::kLevelCount; ++level) {
    m_Level.Load(0, level);
    const std::set<int32_t> foods = MakeableFoods();
    float prices = 0.0f;
    for (const CCustomer* customer : m_Level.GetCustomers()) {
      for (const auto& request : customer->GetRequests()) {
        prices += request->GetPrice();
        if (request->m_nKind == CRequest::kFood) {
          EXPECT_TRUE(foods.count(request->m_nItemId)) << "level " << level << " food " << request->m_nItemId;
          continue;
        }
        for (const SRecipeEntry& entry : m_Data.GetDishDef(request->m_nItemId)->m_aRecipe) {
          EXPECT_TRUE(foods.count(entry.m_nFoodId)) << "level " << level << " dish " << request->m_nItemId;
        }
      }
    }
    EXPECT_GE(prices, m_Level.GetMinimumMoneyToWin()) << level;
    for (const CFoodTransformator* device : m_Level.GetDevices()) {
      if (device->m_aContainers.empty()) continue;
      for (const CIngredientSlot* spawner : m_Level.GetSpawners()) {
        if (spawner->m_bUserControlled) continue;
        EXPECT_GE(size_t(spawner->GetPool().GetCapacity()), device->m_aContainers.size());
      }
    }
  }
  m_Level.Load(0, 0);
  EXPECT_EQ(m_Level.GetCustomers().size(), 3u);
  EXPECT_EQ(m_Level.GetLevelSpawners().size(), 3u) << "no other hint starts on the first day";
}

TEST_P(EnvironmentContentTest, EveryDishIsRecognisedFromItsFoodsInRecipeOrder) {
  m_Level.Load(0, 14);
  CDishSlot& slot = *m_Level.GetDishSlots()[0];
  // Spawners of every food that live as long as the dish.
  std::vector<std::unique_ptr<CIngredientSlot>> spawners;
  for (int32_t food = 0; food < m_Data.GetFoodCount(); ++food) {
    spawners.push_back(std::make_unique<CIngredientSlot>(nullptr, "test", 4, food, nullptr));
  }
  for (int32_t dishId = 0; dishId < m_Data.GetDishCount(); ++dishId) {
    std::vector<SRecipeEntry> recipe = m_Data.GetDishDef(dishId)->m_aRecipe;
    std::stable_sort(recipe.begin(), recipe.end(),
                     [](const SRecipeEntry& a, const SRecipeEntry& b) { return a.m_nOrder < b.m_nOrder; });
    for (const SRecipeEntry& entry : recipe) ASSERT_TRUE(slot.Put(spawners[size_t(entry.m_nFoodId)]->Take())) << dishId;
    EXPECT_TRUE(slot.GetDish().IsRecognised()) << dishId;
    EXPECT_EQ(slot.GetDish().GetDishId(), dishId);
    slot.GetDish().Release();
  }
  const auto put = [&](const char* food) { return slot.Put(spawners[size_t(m_Data.GetFoodId(food))]->Take()); };
  ASSERT_TRUE(put("BreadHamburger"));
  ASSERT_TRUE(put("Ham"));
  EXPECT_EQ(slot.GetDish().GetDishId(), m_Data.GetDishId("Hamburger"));
  ASSERT_TRUE(put("FastFoodSalad"));
  EXPECT_EQ(slot.GetDish().GetDishId(), m_Data.GetDishId("HamburgerSalad"));
  EXPECT_FALSE(put("Cola"));
  slot.GetDish().Release();
}

// The customers' faces change with their mood and their dress and hair are drawn anew.
TEST_P(EnvironmentContentTest, EveryCustomerTypeHasItsThreeFacesADressAndHair) {
  ASSERT_GT(m_Data.GetCustomerCount(), 0);
  for (int32_t id = 0; id < m_Data.GetCustomerCount(); ++id) {
    const Kestrom::CResourceLayout2D* resource = m_Data.GetCustomerDef(id)->m_pLayout;
    ASSERT_NE(resource, nullptr) << id;
    const Kestrom::CLayout2D& layout = *resource->GetLayout();
    for (const char* face : {"root/Happy", "root/Idle", "root/Angry"}) EXPECT_NE(layout.Find(face), nullptr) << id << face;
    bool dress = false, hair = false;
    for (uint32_t i = 0; i < layout.GetCount(); ++i) {
      const std::string name = layout.GetObject(i)->m_szName.GetText();
      dress = dress || name.find("Dress") != std::string::npos;
      hair = hair || name.find("Hair") != std::string::npos;
    }
    EXPECT_TRUE(dress && hair) << id;
  }
}

TEST_P(EnvironmentContentTest, TheMiniGamesMaskHoldsAShape) {
  CMaskNode mask;
  mask.Init();
  const std::vector<uint8_t>& cells = mask.GetCells();
  const auto shape = std::count_if(cells.begin(), cells.end(), [](uint8_t cell) { return cell < CMaskNode::kShapeLimit; });
  EXPECT_GT(shape, 1000);
  EXPECT_LT(shape, CMaskNode::kCellCount / 2);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, EnvironmentContentTest, testing::Bool());

}  // namespace
