// The end of a day in the real program over the demo content with its own statistics and
// upgrade shop, played through pushed SDL events at the pixels of their items.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "Framework/App/ksEventHandler.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_UpgradeMenu.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Game/GameScript.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

using Pannato::CGame;

namespace {

// The game's screens as fakes but its statistics and its shop, which are the program's.
class CDayEndScreens : public CRecordingScreens {
 public:
  std::unique_ptr<Pannato::ILevelStatistics> CreateLevelStatistics() override {
    auto screen = Program().CreateLevelStatistics();
    m_pDay = dynamic_cast<Pannato::CLevelStatistics*>(screen.get());
    m_pDayMenu = m_pDay;
    return screen;
  }
  std::unique_ptr<Pannato::IUpgradeMenu> CreateUpgradeMenu() override {
    auto screen = Program().CreateUpgradeMenu();
    m_pUpgrades = dynamic_cast<Pannato::CUpgradeMenu*>(screen.get());
    m_pUpgradesMenu = m_pUpgrades;
    return screen;
  }

  Pannato::CLevelStatistics* m_pDay = nullptr;
  Pannato::CUpgradeMenu* m_pUpgrades = nullptr;
  Pannato::CGenericMenu* m_pDayMenu = nullptr;
  Pannato::CGenericMenu* m_pUpgradesMenu = nullptr;
};

// On the won day's medal disc beside its star, or on the lost day's pan; the middle of a star.
uint32_t MedalPixel(const Pannato::CGenericMenu& menu, const char* name) {
  return ObjectPixel(menu, name, 0.1f, -0.15f);
}
uint32_t StarPixel(const Pannato::CGenericMenu& menu, const char* name) { return ObjectPixel(menu, name, 0.0f, 0.0f); }

// The day of the game, its opening cut short, ends with this much money made: the money in
// one frame, which weighs it against the goal, the end in the next.
void EndDayWith(CScript& script, const std::function<float(const CGame&)>& money) {
  script
      .Then([money](CGameRun& run) {
        CGame& game = run.Game();
        if (game.GetGameState() == CGame::GS_OPENING) game.SetState(CGame::GS_SERVING);
        if (game.GetGameState() != CGame::GS_SERVING) return false;
        game.GetPlayer()->AddMoney(money(game));
        return true;
      })
      .Then([](CGameRun& run) {
        Kestrom::SEvent over;
        over.m_nType = CGame::EVENT_DAY_OVER;
        run.Game().HandleEvent(over);
        return true;
      });
}

// The statistics shown, their figures counted and the result's pop over.
CScript::Action StatisticsSettled(const CDayEndScreens& screens) {
  return [&screens](CGameRun& run) {
    return run.Game().GetGameState() == CGame::GS_DAY_STATISTICS && screens.m_pDay->IsVisible() &&
           screens.m_pDay->GetTime() > 1.5f;
  };
}

bool NearEndColor(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 6, false); }

}  // namespace

// A won day, with a purchase made while the day's money was 0, shows the completed picture
// and the goal as its day money; "RetryButton" opens the same day again with its
// record cleared. Lost, it shows the failed one; its OK leads to the shop, where a hovered
// area shows its tooltip and a click on a place's button buys its next level and turns its
// star yellow; the shop's OK leads on to the level selection.
TEST(GameDayEndScreens, StatisticsRetryAndShopArePlayedByClicks) {
  SGameFolders folders;
  CDayEndScreens screens;
  const uint8_t(&completed)[3] = SMenuScreenColours::kMedalWon;  // the layout's "day_completed"
  const uint8_t(&failed)[3] = SMenuScreenColours::kBurntPan;
  const uint8_t(&yellow)[3] = SMenuScreenColours::kYellow;  // the shop's "star_yellow"
  const char* const star = "root/Frame/ingredient1/StarWhite1";
  CScript script;
  EndDayWith(script, [](const CGame& game) {
    game.GetStats()->GetLevelRecord()->m_nServed = 3;
    game.GetPlayer()->SpendMoney(5.0f);
    return std::ceil(game.GetLevelData()->GetMinimumMoneyToWin());
  });
  script.Then(StatisticsSettled(screens))
      .Then([&](CGameRun&) {
        EXPECT_PRED2(NearEndColor, MedalPixel(*screens.m_pDay, "root/LevelCompleted"), Opaque(completed));
        return true;
      })
      .Then([&](CGameRun&) { return screens.m_pDay->GetTime() > Pannato::CLevelStatistics::kCountUpTime; })
      .Then([&](CGameRun& run) {
        const float goal = std::ceil(run.Game().GetLevelData()->GetMinimumMoneyToWin());
        EXPECT_EQ(screens.m_pDay->GetFigureText(4), "$" + std::to_string(int(goal))) << "the day money";
        return true;
      })
      .Then(ClickItem(screens.m_pDayMenu, "RetryButton"))
      .Then([](CGameRun& run) { return run.Game().GetGameState() != CGame::GS_DAY_STATISTICS; })
      .Then([&](CGameRun& run) {
        CGame& game = run.Game();
        EXPECT_EQ(game.GetLevel(), 0);
        EXPECT_EQ(game.GetGameState(), CGame::GS_OPENING);
        EXPECT_FALSE(screens.m_pDay->IsVisible());
        const Pannato::SLevelRecord& record = *game.GetStats()->GetLevelRecord();
        EXPECT_EQ(record.m_nServed, 0);
        EXPECT_FLOAT_EQ(record.m_fEarnings, 0.0f);
        return true;
      });
  EndDayWith(script, [](const CGame&) { return 0.0f; });
  script.Then(StatisticsSettled(screens))
      .Then([&](CGameRun& run) {
        EXPECT_PRED2(NearEndColor, MedalPixel(*screens.m_pDay, "root/LevelFailed"), Opaque(failed));
        run.Game().GetProfile()->m_afEnvironmentMoney[0] = 40.0f;  // the first food's next level
        return true;
      })
      .Then(ClickItem(screens.m_pDayMenu, "OkButton"))
      .Then([&](CGameRun& run) {
        return run.Game().GetGameState() == CGame::GS_UPGRADE_SHOP && screens.m_pUpgrades->IsVisible();
      })
      .Then([&](CGameRun& run) {
        const Kestrom::SLayoutObject& area =
            *screens.m_pUpgrades->GetScreen()->GetLayoutData()->Find("root/Frame/ingredient1/area");
        const SPlace place = OnScreen(area.m_fX, area.m_fY);
        run.MovePointer(place.x, place.y);
        return true;
      })
      .Then([&](CGameRun&) { return screens.m_pUpgrades->GetTooltip()->m_fAlpha >= 1.0f; })
      .Then([&](CGameRun&) {
        const Pannato::CTextBubble& tooltip = *screens.m_pUpgrades->GetTooltip();
        const uint32_t fill = GamePixelAt(tooltip.m_Position.x - 0.4f * tooltip.m_fWidth, tooltip.m_Position.y);
        EXPECT_PRED2(NearEndColor, fill, Opaque(SHudColours::kBubbleFill));
        EXPECT_FALSE(NearEndColor(StarPixel(*screens.m_pUpgrades, star), Opaque(yellow)));
        return true;
      })
      .Then(ClickItem(screens.m_pUpgradesMenu, "ButtonUpgradeIngr1"))
      .Then([](CGameRun& run) {
        return run.Game().GetProfile()->m_aUpgrades[0][Pannato::kUpgradeIngredientLevelWord] == 1;
      })
      .Then(Wait(60))
      .Then([&](CGameRun&) {
        EXPECT_PRED2(NearEndColor, StarPixel(*screens.m_pUpgrades, star), Opaque(yellow));
        return true;
      })
      .Then(ClickItem(screens.m_pUpgradesMenu, "OkButton"))
      .Then([](CGameRun& run) { return run.Game().GetGameState() == CGame::GS_LEVEL_SELECTION; })
      .Then([&](CGameRun&) {
        EXPECT_FALSE(screens.m_pUpgrades->IsVisible());
        EXPECT_FALSE(screens.m_pUpgrades->GetTooltip()->m_bActive);
        return true;
      });
  CGameRun run(screens, std::ref(script));
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(script.Done(), script.Count());
}
