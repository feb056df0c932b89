// The screen tour's looks: every screen of the program, in-process over the
// demo content, stopped on and checked for readable texts (see ScreenLooks.h), and
// in a kitchen for its customers, orders and HUD (see KitchenLooks.h).
// With PANNATO_SCREEN_PICTURES set, each stop is also written as a PNG
// (scripts/screen-tour.sh does it in each language and size). PANNATO_SCREEN_SIZE
// ("1280x1024") runs the program full screen, as a first start makes it, on a desktop of that
// size. The tour goes in groups of screens, each from a program of its own, so that the groups
// run side by side.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_GameMain.h"
#include "Support/ProgramWindow.h"
#include "Support/ScopedEnvironment.h"
#include "Support/VirtualDisplay.h"
#include "Tests/Gui/DayEndLooks.h"
#include "Tests/Gui/FigureFits.h"
#include "Tests/Gui/KitchenLooks.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tests/Gui/ScreenLooks.h"
#include "Tests/Gui/ScreenTourDay.h"
#include "Tests/Gui/ScreenTourSteps.h"
#include "Tests/Gui/ScreenTourUpgrades.h"
#include "Tests/Gui/ScrollLooks.h"

namespace {

bool g_bLooksChecked = false;

// The desktop PANNATO_SCREEN_SIZE asks for, while it lives: a virtual X display of that size
// with a window manager, which the program fills full screen as a first start makes it.
// Without the variable the program keeps SDL's offscreen display of 1024 x 768.
class CTourDesktop {
 public:
  CTourDesktop() {
    const char* asked = std::getenv("PANNATO_SCREEN_SIZE");
    if (!asked || !*asked) return;
    if (std::sscanf(asked, "%dx%d", &m_nWidth, &m_nHeight) != 2 || m_nWidth <= 0 || m_nHeight <= 0) {
      ADD_FAILURE() << "PANNATO_SCREEN_SIZE is <width>x<height>, not " << asked;
      return;
    }
    if (!IsInstalled("Xvfb") || !IsInstalled("evilwm")) {
      ADD_FAILURE() << "a screen size needs Xvfb and evilwm (scripts/deps.sh)";
      return;
    }
    m_pDisplay = std::make_unique<CVirtualDisplay>(m_nWidth, m_nHeight);
    m_pX = std::make_unique<CScopedEnvironment>("DISPLAY", m_pDisplay->GetName().c_str());
    m_pDriver = std::make_unique<CScopedEnvironment>("SDL_VIDEODRIVER", "x11");
    m_pManager = std::make_unique<CWindowManager>(m_pDisplay->GetName());
    EXPECT_TRUE(m_pManager->IsRunning()) << "no window manager on " << m_pDisplay->GetName();
  }
  // The first steps: the back buffer takes the desktop's size.
  void AddSizeSteps(std::vector<SInputStep>& steps) const {
    if (!m_pDisplay) return;
    const int width = m_nWidth, height = m_nHeight;
    steps.push_back(UntilStep(
        [width, height] { return g_Display.m_nClientWidth == width && g_Display.m_nClientHeight == height; }));
    Wait(steps, 3);
  }

 private:
  int m_nWidth = 0, m_nHeight = 0;
  std::unique_ptr<CVirtualDisplay> m_pDisplay;
  std::unique_ptr<CScopedEnvironment> m_pX;
  std::unique_ptr<CScopedEnvironment> m_pDriver;
  std::unique_ptr<CWindowManager> m_pManager;
};

const CTourDesktop* g_pDesktop = nullptr;

// The loading screen has no texts, only its picture.
void LookAtLoadingScreen(const CBackBufferPixels& frame) { WriteScreenPicture(frame, "06-loading"); }

// A first start to the tutorial's first bubble.
void FirstStartStops(CTourSteps& looks) {
  looks.FirstStart(LookAtLoadingScreen);
  looks.LeaveKitchen();
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Click("MainMenu", "root/buttons/exit");
}

// The main menu with the widest names on its card, and its own screens; the scrolled ones at
// both ends of their lists.
void MenuStops(CTourSteps& looks) {
  CardNameStops(looks);
  looks.MenuScreen("root/buttons/options", CMenu::SCREEN_OPTIONS, "Options", "10-options");
  ScrolledScreenStops(looks, kAchievementsScreen, "11-achievements");
  ScrolledScreenStops(looks, kHelpScreen, "12-help");
  looks.MenuScreen("root/buttons/credits", CMenu::SCREEN_CREDITS, "Credits", "13-credits");
  looks.Click("MainMenu", "root/buttons/exit");
}

int g_nKitchen = 1;

// A kitchen's days, its first day opening and serving; in the first kitchen, an achievement
// announced over the HUD (the same in every kitchen).
void KitchenStops(CTourSteps& looks) {
  looks.OpenKitchen(g_nKitchen, kFirstDay);
  if (g_nKitchen == 1) AnnouncementOverHudStops(looks, "41-kitchen1-announced");
  looks.LeaveKitchen();
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Click("MainMenu", "root/buttons/exit");
}

// The comic that follows the kitchen, from its last day won.
void KitchenComicStops(CTourSteps& looks) {
  const std::string n = std::to_string(g_nKitchen);
  looks.KitchenComic(g_nKitchen, std::to_string(54 + g_nKitchen) + "-comic-after-kitchen" + n);
}

// The ending, from a kitchen left once the game is completed.
void EndingStops(CTourSteps& looks) {
  looks.Click("MainMenu", "root/buttons/play");
  looks.Screen(CMenu::SCREEN_LEVELS);
  looks.Click("LevelSelection", kFirstDay);
  looks.GameState(CGame::GS_SERVING);
  looks.Ending("60-ending");
  looks.Screen(CMenu::SCREEN_CREDITS);
  looks.Click("Credits", "root/back");
  looks.Screen(CMenu::SCREEN_MAIN);
  looks.Click("MainMenu", "root/buttons/exit");
}

// The layout's text shows in the frame, wholly or in part.
void ExpectShown(const char* layout, const char* object) {
  std::vector<STextSwitch> texts;
  AddLayoutTexts(texts, layout);
  const CBackBufferPixels frame = DrawProgramFrame();
  for (const STextSwitch& text : texts) {
    if (text.name != std::string(layout) + ":" + object) continue;
    EXPECT_TRUE(FindShownText(frame, UnsteadyPixels(frame), text)) << text.name;
  }
}

// An achievement's bubble over the statistics, at rest: it keeps off the title, which still
// shows.
void LookAtAnnouncement(CTourSteps& looks, const std::string& screen, Pannato::CTextBubble* (*bubble)()) {
  looks.m_Steps.push_back(UntilStep([bubble] { return bubble()->m_bActive && AchievementBubble().GetTime() > 0.7f; }));
  looks.Look(screen, {"statistics"},
             [bubble] { return std::vector<STextSwitch>{WholeBubble("announcement", bubble())}; });
  looks.m_Steps.push_back(CheckStep([] { ExpectShown("statistics", "caption"); }));
}

// The check of what the code gives the text nodes reads the shop's figures: one of them shown
// as "(null)" fails it, once.
void ExpectShopFiguresChecked() {
  Pannato::CTextObjectNode* figures = nullptr;
  const CPtrArray<Kestrom::ISceneNode>& nodes = Kestrom::GetSceneManager()->GetDrawList();
  for (uint32_t i = 0; i < nodes.GetCount() && !figures; ++i) {
    auto* text = dynamic_cast<Pannato::CTextObjectNode*>(nodes[i]);
    if (text && text->m_pTextOverride) figures = text;
  }
  ASSERT_TRUE(figures) << "no figures in the shop";
  const char* shown = figures->m_pTextOverride;
  figures->m_pTextOverride = "(null)";
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    ExpectFilledDrawnTexts("52-shop");
  }
  figures->m_pTextOverride = shown;
  EXPECT_EQ(failures.size(), 1);
}

// The last kitchen's first day: paused, its progress bar's star, then ended with its goal made
// (its celebration over the closing sign, clear of its word, over before the statistics), its
// statistics, retried and won again (the statistics' first frame), and its shop with an
// upgrade's tooltip, then an upgrade bought.
void EndOfDayStops(CTourSteps& looks) {
  CGame& game = looks.m_Game;
  looks.OpenKitchen(Pannato::kEnvironmentCount, kFirstDay);
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.m_Steps.push_back(UntilStep([&game] { return game.IsPaused(); }));
  Wait(looks.m_Steps, 5);
  looks.Look("50-pause", {"PauseMenu"});
  PauseScreenStops(looks);
  looks.Click("PauseMenu", "root/buttons/Resume");
  Wait(looks.m_Steps, 5);
  ProgressStarStop(looks, "51-progress-star");
  WonDayEffectStops(looks, "51-won-day");
  // The figures counted up (1.5 s) and the result popped in.
  Wait(looks.m_Steps, 30);
  looks.Look("51-statistics", {"statistics"});
  // A won day may announce an achievement of its own: the bubble is let go to rest first, so
  // that the one announced here shows from the start of its slide.
  looks.m_Steps.push_back(UntilStep([] { return !AchievementBubble().IsActive(); }));
  looks.m_Steps.push_back(CheckStep([] { AchievementBubble().AnnounceAchievement(kAnnouncedAchievement); }));
  LookAtAnnouncement(looks, "51-statistics-achievement", [] { return AchievementBubble().GetTitleBubble(); });
  LookAtAnnouncement(looks, "51-statistics-reward", [] { return AchievementBubble().GetRewardBubble(); });
  RetriedStatisticsStops(looks, "51-statistics-retried-first-frame");
  Wait(looks.m_Steps, 30);
  ShopOpeningStops(looks, "52-shop-first-frame");
  Wait(looks.m_Steps, 20);
  looks.Click("Kitchen5Shop", "root/Frame/ingredient1/area");
  looks.m_Steps.push_back(UntilStep([&game] { return ShopTooltip(game)->m_fAlpha >= 1.0f; }));
  Wait(looks.m_Steps, 5);
  looks.Look("52-shop", {"Kitchen5Shop"}, [&game] { return BubbleTexts("tooltip", ShopTooltip(game)); });
  looks.m_Steps.push_back(CheckStep(ExpectShopFiguresChecked));
  PurchaseStop(looks, "52-shop-bought", "Kitchen5Shop");
}

// The menu's profiles and the cooks' progress.
void ProfileAndProgressStops(CTourSteps& looks) {
  ProgressStops(looks);
  ProfileStops(looks);
  looks.Click("MainMenu", "root/buttons/exit");
}

// The kitchen's last day in full swing, lost, and its shop; in the first kitchen, whose last
// day offers every food, the tutorial's later lessons first.
void BusyKitchenGroupStops(CTourSteps& looks) {
  looks.ServeDay(g_nKitchen, kLastDay);
  if (g_nKitchen == 1) TutorialLessonStops(looks);
  BusyKitchenStops(looks, g_nKitchen);
}

void UpgradedKitchenGroupStops(CTourSteps& looks) { UpgradedKitchenStops(looks, g_nKitchen); }

// One group of the tour: from a fresh save, or from the save written (its main menu
// standing).
struct SLookGroup {
  void (*writeSave)();
  void (*stops)(CTourSteps& looks);
};
const SLookGroup* g_pGroup = nullptr;

// The splash has no texts, only its picture.
void LookAtSplash(const CBackBufferPixels& frame) { WriteScreenPicture(frame, "00-splash"); }

void LookAtGroup(int) {
  // The splash shows as the program is made, before the desktop's size is waited for: at the
  // first start only, which opens in the screen mode it means to use.
  std::optional<CSplashLook> splash;
  if (!g_pGroup->writeSave) splash.emplace(LookAtSplash);
  CMenuProgram program;
  splash.reset();
  if (g_pGroup->writeSave) g_pGroup->writeSave();
  CTourSteps looks(program, [&program](const std::string& screen, const std::vector<const char*>& layouts,
                                       std::vector<STextSwitch> texts) {
    LookAtScreen(screen, {}, WithNamesAndFigures(layouts, std::move(texts)));
    LookAtKitchen(screen, *program.m_States.m_pGame);
  });
  if (g_pDesktop) g_pDesktop->AddSizeSteps(looks.m_Steps);
  if (g_pGroup->writeSave) looks.Screen(CMenu::SCREEN_MAIN);
  g_pGroup->stops(looks);
  program.Run(looks.m_Steps);
  g_bLooksChecked = true;
}

// One group of the tour on the desktop asked for.
void RunLooks(const SLookGroup& group) {
  SScratchSave save;
  CTourDesktop desktop;
  g_pDesktop = &desktop;
  g_pGroup = &group;
  g_bLooksChecked = false;
  const int status = TestSupport::RunEngine(LookAtGroup);
  g_pDesktop = nullptr;
  Pannato::g_bGameCompleted = false;
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(g_bLooksChecked);
}

}  // namespace

TEST(ScreenLooks, FirstStartScreensAreReadable) { RunLooks({nullptr, FirstStartStops}); }

TEST(ScreenLooks, MenuScreensAreReadable) { RunLooks({WriteSeasonedSave, MenuStops}); }

TEST(ScreenLooks, EndOfDayScreensAreReadable) { RunLooks({WriteSeasonedSave, EndOfDayStops}); }

TEST(ScreenLooks, EndingIsPictured) { RunLooks({WriteSeasonedSave, EndingStops}); }

class KitchenScreens : public testing::TestWithParam<int> {};

TEST_P(KitchenScreens, DaysOpeningAndServingAreReadable) {
  g_nKitchen = GetParam();
  RunLooks({WriteSeasonedSave, KitchenStops});
}

INSTANTIATE_TEST_SUITE_P(ScreenLooks, KitchenScreens, testing::Range(1, Pannato::kEnvironmentCount + 1));

class KitchenComics : public testing::TestWithParam<int> {};

TEST_P(KitchenComics, FirstAndLastPanelsAreReadable) {
  g_nKitchen = GetParam();
  RunLooks({WriteSeasonedSave, KitchenComicStops});
}

// The last kitchen is followed by the ending.
INSTANTIATE_TEST_SUITE_P(ScreenLooks, KitchenComics, testing::Range(1, Pannato::kEnvironmentCount));

TEST(ScreenLooks, ProfilesAndProgressAreReadable) { RunLooks({WriteCooksUnderWaySave, ProfileAndProgressStops}); }

class BusyKitchens : public testing::TestWithParam<int> {};

TEST_P(BusyKitchens, FullSwingLostDayAndShopAreReadable) {
  g_nKitchen = GetParam();
  RunLooks({WriteSeasonedSave, BusyKitchenGroupStops});
}

INSTANTIATE_TEST_SUITE_P(ScreenLooks, BusyKitchens, testing::Range(1, Pannato::kEnvironmentCount + 1));

class UpgradedKitchens : public testing::TestWithParam<int> {};

TEST_P(UpgradedKitchens, EveryUpgradeBoughtIsReadable) {
  g_nKitchen = GetParam();
  RunLooks({WriteSeasonedSave, UpgradedKitchenGroupStops});
}

INSTANTIATE_TEST_SUITE_P(ScreenLooks, UpgradedKitchens, testing::Range(1, Pannato::kEnvironmentCount + 1));
