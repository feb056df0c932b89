/*
 * Tests the player's money, banking and upgrade accounting against a profile and game data the
 * fixture builds in memory. The fixture mounts a virtual folder holding a small game-data document
 * and loads it. It then creates the context and gives it an event manager, that game data and a
 * level with fixed answers. Only then does it make the player, so the player can find all three,
 * and it points the player at an initialised profile. Each test drives the player through its
 * public calls and reads the results back from the player or straight from the profile's fields.
 */
#include "Src/Game/PN_Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "Framework/App/ksEventManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameData.h"
#include "Src/Game/PN_LevelData.h"
#include "Support/CaughtAssertions.h"
#include "Support/VfsFolder.h"

using namespace Pannato;

namespace {

// A level of environment 1 whose environment upgrade i costs 10 x (i + 1) x level.
// The level data with its answers fixed by the test; it reads no file.
class CFixedLevel : public CLevelData {
 public:
  // Null arguments are passed because every answer the tests use is overridden here.
  CFixedLevel() : CLevelData(nullptr, nullptr) {}
  int32_t GetEnvironment() const override { return m_nEnvironment; }
  int32_t GetLevel() const override { return 4; }
  float GetEnvironmentUpgradeCost(int32_t upgrade, int32_t level) const override {
    return 10.0f * float(upgrade + 1) * float(level);
  }

  int32_t m_nEnvironment = 1;
};

// Cola has no upgrades. Fries lists four entries with UpgradeCost 0, 40, 80 and 150; the purchase
// test pays 40 and then 80.
const char kGameData[] =
    "<GameData><Ingredients><Ingredient Name=\"Cola\"/><Ingredient Name=\"Fries\"><Upgrades>"
    "<Upgrade Price=\"2\" UpgradeCost=\"0\"/><Upgrade Price=\"3\" UpgradeCost=\"40\"/>"
    "<Upgrade Price=\"4\" UpgradeCost=\"80\"/><Upgrade Price=\"5\" UpgradeCost=\"150\"/>"
    "</Upgrades></Ingredient></Ingredients></GameData>";

class PlayerTest : public testing::Test {
 protected:
  PlayerTest() {
    // The folder must be mounted before Load, which reads the game data through it.
    m_Folder.Add(CGameData::kFileName, kGameData);
    m_Folder.Mount(false);
    m_GameData.Load();
    CDataIniter::InitProfile(m_Profile);
    CContext::Create();
    CContext::Get()->m_pEventManager = &m_Events;
    CContext::Get()->m_pGameData = &m_GameData;
    CContext::Get()->m_pLevelData = &m_Level;
    // The player is made after the context holds the event manager, game data and level, so its
    // constructor and calls find them.
    m_pPlayer = new CPlayer;
    m_pPlayer->SetProfile(&m_Profile);
  }
  ~PlayerTest() override {
    // The player is deleted before the context that it registered through.
    delete m_pPlayer;
    delete CContext::Get();
  }

  CVfsFolder m_Folder;
  CGameData m_GameData;
  Kestrom::CEventManager m_Events;
  CFixedLevel m_Level;
  SProfile m_Profile;
  CPlayer* m_pPlayer = nullptr;
};

TEST_F(PlayerTest, RegistersWhileItLivesForItsOneEventType) {
  EXPECT_NE(m_pPlayer->GetId(), -1);
  // Its mask has every bit set, yet it accepts only type 3 of the two tried, and handling an event
  // answers 3.
  EXPECT_EQ(m_pPlayer->GetMask(), 0xFFFFFFFFu);
  EXPECT_TRUE(m_pPlayer->AcceptsType(3));
  EXPECT_FALSE(m_pPlayer->AcceptsType(2));
  EXPECT_EQ(m_pPlayer->HandleEvent(Kestrom::SEvent{}), 3);
  CPlayer* player = m_pPlayer;
  m_pPlayer = nullptr;
  delete player;
  // Sending after deletion shows the player leaves the event manager when destroyed.
  m_Events.SendEvent(Kestrom::SEvent{0, 0, -1, 3, nullptr});  // reaches no deleted player
}

TEST_F(PlayerTest, EarnsAndSpendsWholeAmountsOfTodaysMoney) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase {
    float start;
    float earned;
    float spent;
    float day;
  };
  // Amounts count only as whole units, so 2.9 earns 2 and spending 3.99 takes 3. Spending more
  // than the day holds leaves 0, and negative or NaN amounts change nothing. Earning infinity and
  // spending it ends at 0, and 1e12 stops at 4294967296.
  const SCase cases[] = {
      {0, 2.9f, 0, 2},
      {5, 0, 0.9f, 5},
      {5, 0, 7, 0},
      {5, -3, -3, 5},
      {5, nan, nan, 5},
      {5, inf, inf, 0},
      {0, 1e12f, 0, 4294967296.0f},
      {10, 0, 3.99f, 7},
  };
  for (const SCase& c : cases) {
    m_pPlayer->ResetDayMoney();
    m_pPlayer->AddMoney(c.start);
    m_pPlayer->AddMoney(c.earned);
    m_pPlayer->SpendMoney(c.spent);
    EXPECT_EQ(m_pPlayer->GetDayMoney(), c.day) << c.start << " +" << c.earned << " -" << c.spent;
  }
}

TEST_F(PlayerTest, BanksTodaysWholeMoneyInTheCurrentEnvironment) {
  m_pPlayer->AddMoney(41.0f);
  // CFixedLevel reports environment 1, so banking fills slot 1 and leaves the others at zero.
  m_pPlayer->BankDayMoney();
  EXPECT_EQ(m_pPlayer->GetDayMoney(), 0.0f);
  EXPECT_EQ(m_Profile.m_afEnvironmentMoney[1], 41.0f);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 41.0f);
  m_pPlayer->SpendEnvironmentMoney(12.5f);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 28.5f);
  m_pPlayer->SpendEnvironmentMoney(30.0f);
  // Spending is not limited by the bank, so it can go below zero.
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), -1.5f);
  EXPECT_EQ(m_Profile.m_afEnvironmentMoney[0] + m_Profile.m_afEnvironmentMoney[2], 0.0f);

  // Without a level nothing is banked, and today's money is still gone.
  m_Level.m_nEnvironment = -1;
  m_pPlayer->AddMoney(5.0f);
  m_pPlayer->BankDayMoney();
  EXPECT_EQ(m_pPlayer->GetDayMoney(), 0.0f);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 0.0f);
  m_pPlayer->SpendEnvironmentMoney(3.0f);
  for (float money : m_Profile.m_afEnvironmentMoney) EXPECT_NE(money, -3.0f);
}

TEST_F(PlayerTest, ReadsProgressAndUpgradeLevelsInsideTheTable) {
  // The progress table is read at environment x 15 + level: (2, 3) reads index 33 and (4, 14)
  // reads index 74.
  m_Profile.m_afLevelProgress[2 * 15 + 3] = 0.75f;
  m_Profile.m_afLevelProgress[74] = 1.25f;
  m_Profile.m_aUpgrades[3][2] = 1;  // food 1 in place 2
  m_Profile.m_aUpgrades[3][5] = 1;  // and in place 5
  m_Profile.m_aUpgrades[3][kUpgradeIngredientLevelWord + 2] = 2;
  m_Profile.m_aUpgrades[3][kUpgradeIngredientLevelWord + 5] = 3;
  m_Profile.m_aUpgrades[3][kUpgradeEnvironmentLevelWord + 6] = 1;
  EXPECT_EQ(m_pPlayer->GetLevelProgress(2, 3), 0.75f);
  EXPECT_EQ(m_pPlayer->GetLevelProgress(4, 14), 1.25f);
  // Environments outside 0 to 4 and levels outside 0 to 14 read as 0.
  for (auto [environment, level] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 15}}) {
    EXPECT_EQ(m_pPlayer->GetLevelProgress(environment, level), 0.0f) << environment << " " << level;
  }
  // Food 1 sits in places 2 and 5, and its level comes from place 2, the first match.
  EXPECT_EQ(m_pPlayer->GetFoodUpgradeLevel(3, 1), 2);
  EXPECT_EQ(m_pPlayer->GetIngredientUpgradeLevel(3, 5), 3);
  EXPECT_EQ(m_pPlayer->GetEnvironmentUpgradeLevel(3, 6), 1);
  // Places are 0 to 6 and rows are 0 to 4; any index outside them, or a food id not present, gives
  // -1.
  EXPECT_EQ(m_pPlayer->GetIngredientUpgradeLevel(3, 7), -1);
  EXPECT_EQ(m_pPlayer->GetIngredientUpgradeLevel(3, -1), -1);
  EXPECT_EQ(m_pPlayer->GetEnvironmentUpgradeLevel(3, 7), -1);
  EXPECT_EQ(m_pPlayer->GetEnvironmentUpgradeLevel(5, 0), -1);
  EXPECT_EQ(m_pPlayer->GetFoodUpgradeLevel(3, 9), -1);
  EXPECT_EQ(m_pPlayer->GetFoodUpgradeLevel(-1, 1), -1);
}

TEST_F(PlayerTest, BuysUpgradesFromTheCurrentEnvironmentsBank) {
  m_Profile.m_afEnvironmentMoney[1] = 500.0f;
  const int32_t fries = m_GameData.GetFoodId("Fries");
  // Buying writes the food id into the place's word and raises its level; the first level costs 40
  // and the second 80.
  m_pPlayer->BuyIngredientUpgrade(2, 0, fries);
  EXPECT_EQ(m_Profile.m_aUpgrades[2][0], fries);
  EXPECT_EQ(m_pPlayer->GetFoodUpgradeLevel(2, fries), 1);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 460.0f);
  m_pPlayer->BuyIngredientUpgrade(2, 0, fries);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 380.0f);
  // Cola has no upgrade levels: buying one is free.
  m_pPlayer->BuyIngredientUpgrade(2, 6, m_GameData.GetFoodId("Cola"));
  EXPECT_EQ(m_pPlayer->GetIngredientUpgradeLevel(2, 6), 1);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 380.0f);

  // Environment upgrade 4 costs 10 x 5 x 1 = 50 for level 1 and 10 x 5 x 2 = 100 for level 2.
  m_pPlayer->BuyEnvironmentUpgrade(2, 4);
  m_pPlayer->BuyEnvironmentUpgrade(2, 4);
  EXPECT_EQ(m_pPlayer->GetEnvironmentUpgradeLevel(2, 4), 2);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 380.0f - 50.0f - 100.0f);
}

TEST_F(PlayerTest, ReportsAndIgnoresBuyingOutsideTheTable) {
  const SProfile before = m_Profile;
  {
    SCaughtAssertions caught;
    // Each out-of-range row or place raises one assertion, four in all, and the profile stays the
    // same byte for byte.
    m_pPlayer->BuyIngredientUpgrade(5, 0, 1);
    m_pPlayer->BuyIngredientUpgrade(0, 7, 1);
    m_pPlayer->BuyEnvironmentUpgrade(-1, 0);
    m_pPlayer->BuyEnvironmentUpgrade(0, -1);
    EXPECT_EQ(caught.messages.size(), 4u);
  }
  EXPECT_EQ(memcmp(&before, &m_Profile, sizeof(SProfile)), 0);
}

TEST_F(PlayerTest, ChangesNothingWithoutAProfile) {
  // Without a profile every call changes nothing, and the getters answer 0 or -1.
  m_pPlayer->SetProfile(nullptr);
  m_pPlayer->AddMoney(8.0f);
  m_pPlayer->BankDayMoney();
  m_pPlayer->SpendEnvironmentMoney(3.0f);
  m_pPlayer->BuyIngredientUpgrade(1, 0, 1);
  m_pPlayer->BuyEnvironmentUpgrade(1, 0);
  m_pPlayer->SetSoundVolume(0.5f);
  EXPECT_EQ(m_pPlayer->GetEnvironmentMoney(), 0.0f);
  EXPECT_EQ(m_pPlayer->GetLevelProgress(0, 0), 0.0f);
  EXPECT_EQ(m_pPlayer->GetIngredientUpgradeLevel(1, 0), -1);
  EXPECT_EQ(m_pPlayer->GetEnvironmentUpgradeLevel(1, 0), -1);
  EXPECT_EQ(m_pPlayer->GetFoodUpgradeLevel(1, 0), -1);

  m_pPlayer->SetProfile(&m_Profile);
  // With the profile restored, the same call writes through to it.
  m_pPlayer->SetSoundVolume(0.5f);
  EXPECT_EQ(m_Profile.m_fSoundVolume, 0.5f);
}

}  // namespace
