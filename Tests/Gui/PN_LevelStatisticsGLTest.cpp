/*
 * Tests of the level statistics screen drawn in the render engine. Each test builds the screen
 * either over a fixture layout and screen document or over the demo content, with a fixed level, a
 * writable level record, the profile's bank and one recording sound per effect. The tests then set
 * the ratio and day money, call Show and Update, and read back the figures, the caption, the
 * visible pictures, the coin animations, the result's scale, the sounds played and the events
 * sent. The fixture's constructor fills the game context before it creates and loads the screen,
 * and its destructor drops the screen before clearing the context's sound player.
 */
#include "Src/Gui/PN_LevelStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/CaughtAssertions.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/GuiLayouts.h"
#include "Tests/Gui/MenuScreenKit.h"
#include "Tests/Gui/ScreenEvents.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Sprites whose visibility ShownPictures reports, in this order, so every expected picture list
// must follow it.
const char* const kPictures[] = {"root/LevelCompleted",  "root/LevelFailed",     "root/StarYellow",
                                 "root/Pers_01_pressed", "root/Pers_02_pressed", "root/Pers_03_pressed",
                                 "root/Pers_04_pressed"};
// Each name gets a text object "root/text_<name>" in the layout and a Label item of the same name
// in the document; FindItem looks items up by these names.
const char* const kLabels[] = {"customers_served", "customers_lost", "earning", "tips",
                               "day_money",        "money_total",    "caption"};

// The level being played, fixed by the test; it reads no file.
class CFixedLevel : public CLevelData {
 public:
  // Built with null arguments and fixed answers. Environment 1 is the index of
  // m_afEnvironmentMoney that the tests fill as the bank.
  CFixedLevel() : CLevelData(nullptr, nullptr) {}
  int32_t GetEnvironment() const override { return m_nEnvironment; }
  int32_t GetLevel() const override { return 1; }
  float GetEnvironmentUpgradeCost(int32_t, int32_t) const override { return 0.0f; }
  int32_t m_nEnvironment = 1;
};

// The labels are stacked downward from y 0.8 in steps of 0.15, ending near -0.1. Coins1 to Coins4
// play the sheet animation that the coin test checks. The result, star and character sprites are
// 0.3 checker squares, and Ok and Retry are 0.2 Dummy objects that serve only as press targets.
SLayoutFile StatisticsLayout() {
  SLayoutFile file;
  file.resources = {CheckerTexture(), SheetAnimation(), {"Font", "default", "default", {}}};
  float y = 0.8f;
  for (const char* label : kLabels) {
    SLayoutObjectRecord text = LayoutObject("Text", (std::string("root/text_") + label).c_str(), "Font", "default");
    text.y = y, text.text = "-";
    file.objects.push_back(text);
    y -= 0.15f;
  }
  for (int32_t n = 1; n <= 4; ++n)
    file.objects.push_back(LayoutObject("Sprite2D", ("root/Coins" + std::to_string(n)).c_str(), "TexAnim", "Sheet"));
  for (const char* name : kPictures) {
    SLayoutObjectRecord picture = LayoutObject("Sprite2D", name, "Texture", "Checker");
    picture.width = picture.height = 0.3f;
    file.objects.push_back(picture);
  }
  for (const char* name : {"root/Ok", "root/Retry"}) {
    SLayoutObjectRecord button = LayoutObject("Dummy", name);
    button.width = button.height = 0.2f;
    file.objects.push_back(button);
  }
  return file;
}

// The screen uses the layout registered as "statistics". The item names given here are what
// GetItemId and FindItem resolve.
std::string StatisticsDocument() {
  std::string document = "<Screen Layout='statistics'>";
  for (const char* label : kLabels)
    document += std::string("<GuiItem Name='") + label + "' Type='Label' Object='root/text_" + label + "'/>";
  return document +
         "<GuiItem Name='OkButton' Type='Button' Object='root/Ok'/><GuiItem Name='RetryButton' Type='Button' "
         "Object='root/Retry'/></Screen>";
}

// The screen over the fixture layout, with the game's phrases, a level record, the player's
// bank and recording sounds.
struct SStatisticsScreen {
  // The fixture's screen, or the one of the demo content.
  explicit SStatisticsScreen(bool demo = false) {
    ReleaseDirectSound();
    SetAppActive(true);
    // The fixture screen is added before Start, while the demo's layout and buffer are created
    // after Start from the content's resource list.
    if (!demo) kit.AddScreen("statistics", StatisticsLayout(), StatisticsDocument());
    kit.Start();
    if (demo) {
      TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Gui_Resources.xml");
      kit.Create("<Layout2D Name='statistics' FileName='App\\Gui\\statistics'/>");
      kit.Create("<Buffer Name='statistics' FileName='App\\Gui\\statistics.xml'/>");
    }
    kit.Scene().AddGroupBefore("GUI", "SystemInfo");
    // The dictionary supplies the phrases behind captions such as "Day 2 completed!".
    kit.m_pDictionary->Load("App/Configs/GameDictionary.xml");
    // Each effect id gets its own recording sound, so a test can tell which sound played from that
    // sound's m_Log.
    for (int32_t id = 0; id < kEffectSoundCount; ++id) table.Set(id, &sounds[id]);
    player.Init("Music/", true, table);
    // The context points at this struct's members, which outlive the screen; the screen is created
    // and loaded only once they are set.
    CContext* context = CContext::Get();
    context->m_pStats = &stats;
    context->m_pLevelData = &level;
    context->m_pSoundPlayer = &player;
    screen = std::make_unique<CLevelStatistics>();
    screen->Load();
  }
  ~SStatisticsScreen() {
    // The screen is reset first, while the sound player it was given is still set in the context.
    screen.reset();
    CContext::Get()->m_pSoundPlayer = nullptr;
    SetAppActive(false);
  }

  // Overwrites the stats' level record in place; the sixth field is always 0.
  void Record(int32_t served, int32_t lost, float earnings, float tips, float spent) {
    *stats.GetLevelRecord() = {served, lost, earnings, tips, spent, 0};
  }
  // Ratio and day money are set before Show. The default level index 16 and day money 44.7 are
  // what the caption and figure tests expect ("Day 2", "$44").
  void ShowDay(float ratio, int32_t levelIndex = 16, float dayMoney = 44.7f) {
    screen->SetRatio(ratio);
    screen->SetDayMoney(dayMoney);
    screen->Show(levelIndex);
  }
  // Reads kFigureCount figure texts by index; the tests expect six: served, lost, earning, tips,
  // day money and bank.
  std::vector<std::string> Figures() const {
    std::vector<std::string> figures;
    for (int32_t n = 0; n < CLevelStatistics::kFigureCount; ++n) figures.push_back(screen->GetFigureText(n));
    return figures;
  }
  // Dereferences Find without a check, so the name must exist in the screen's layout.
  const SLayoutObject& Object(const char* name) const { return *screen->GetScreen()->GetLayoutData()->Find(name); }
  bool Shown(const char* name) const {
    return screen->GetScreen()->GetLayoutNode()->IsObjectVisible(uint32_t(Object(name).m_nIndex));
  }
  std::vector<std::string> ShownPictures() const {
    std::vector<std::string> shown;
    for (const char* name : kPictures) {
      if (Shown(name)) shown.push_back(name);
    }
    return shown;
  }
  // Sends GUI_EVENT_PRESSED through the kit's events, with the pressed item's id as its integer
  // argument.
  void Press(const char* name) {
    Kestrom::CIntEventArgs args(screen->GetScreen()->GetItemId(name));
    kit.m_Events.SendEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
  }

  CMenuScreenKit kit;
  CFixedLevel level;
  CStats stats;
  CRecordingSound sounds[kEffectSoundCount];
  CSoundTable table;
  CSoundPlayer player;
  std::unique_ptr<CLevelStatistics> screen;
};

}  // namespace

// The day money is the player's, which the day was weighed on: spending that came when
// there was nothing to spend takes nothing from it.
TEST(LevelStatisticsGL, FiguresComeFromTheLevelRecordTheDayMoneyAndTheBank) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    // The bank of environment 1, which CFixedLevel reports; 130.4 is shown truncated as "$130".
    s.kit.m_Profile.m_afEnvironmentMoney[1] = 130.4f;
    // The day money 44.7 shows as "$44". NaN shows as "$0". For 3e9, the earning and day money
    // stay at the largest int. For -3e9, the earning shows the smallest int, but the day money
    // shows "$0".
    const struct {
      float earnings, tips, spent, dayMoney;
      std::vector<std::string> figures;
    } cases[] = {
        {57.6f, 7.2f, 12.9f, 44.7f, {"4", "1", "$50", "$7", "$44", "$130"}},
        {20.0f, 0.0f, 5.0f, 20.0f, {"4", "1", "$20", "$0", "$20", "$130"}},  // spent while at 0
        {NAN, 0.0f, 0.0f, NAN, {"4", "1", "$0", "$0", "$0", "$130"}},
        {3e9f, 0.0f, 0.0f, 3e9f, {"4", "1", "$2147483647", "$0", "$2147483647", "$130"}},  // held within the ints
        {-3e9f, 0.0f, 0.0f, -3e9f, {"4", "1", "$-2147483648", "$0", "$0", "$130"}},
    };
    for (const auto& c : cases) {
      s.Record(4, 1, c.earnings, c.tips, c.spent);
      s.ShowDay(1.0f, 16, c.dayMoney);
      // One and a half seconds is past the whole count-up, so the final figures are read.
      s.screen->Update(1.5f);
      EXPECT_EQ(s.Figures(), c.figures) << c.earnings << " " << c.spent;
      EXPECT_STREQ(s.screen->GetFigureText(0), "4") << "a count, no money";
    }
  });
}

TEST(LevelStatisticsGL, FiguresCountUpOverASecondAndAHalf) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    s.kit.m_Profile.m_afEnvironmentMoney[1] = 130.4f;
    s.Record(4, 1, 57.6f, 7.2f, 12.9f);
    // Show puts every figure at its count-up start: zero counts and "$0" sums.
    const std::vector<std::string> start = {"0", "0", "$0", "$0", "$0", "$0"};
    s.ShowDay(1.0f);
    EXPECT_EQ(s.screen->GetTime(), 0.0f);
    EXPECT_EQ(s.Figures(), start) << "opened at the count-up's start";
    const struct {
      float step;
      std::vector<std::string> figures;
    } steps[] = {
        {0.375f, {"1", "0", "$12", "$1", "$11", "$32"}},  // a quarter, truncated
        {0.75f, {"3", "0", "$37", "$5", "$33", "$97"}},
        {0.375f, {"4", "1", "$50", "$7", "$44", "$130"}},
        {10.0f, {"4", "1", "$50", "$7", "$44", "$130"}},
    };
    for (const auto& step : steps) {
      s.screen->Update(step.step);
      EXPECT_EQ(s.Figures(), step.figures) << s.screen->GetTime();
    }
    // Hiding resets the time to 0, and updates while hidden do not advance it. Showing again
    // starts from zero figures, not from the previous day's.
    s.screen->SetVisible(false);
    EXPECT_EQ(s.screen->GetTime(), 0.0f);
    s.screen->Update(1.0f);
    EXPECT_EQ(s.screen->GetTime(), 0.0f) << "hidden: no count-up";
    s.ShowDay(1.0f);
    EXPECT_EQ(s.Figures(), start) << "shown again: nothing of the day shown before";
  });
}

TEST(LevelStatisticsGL, TheRatioChoosesCaptionPicturesAndStar) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    s.kit.m_Profile.m_nAvatar = 2;
    const struct {
      float ratio;
      int32_t level;
      const char* caption;
      std::vector<std::string> shown;
    } cases[] = {
        {1.0f, 16, "Day 2 completed!", {"root/LevelCompleted", "root/Pers_03_pressed"}},
        {0.999f, 16, "Day 2 failed", {"root/LevelFailed", "root/Pers_03_pressed"}},
        {1.5f, 0, "Day 1 completed!", {"root/LevelCompleted", "root/StarYellow", "root/Pers_03_pressed"}},
        {1.499f, 74, "Day 15 completed!", {"root/LevelCompleted", "root/Pers_03_pressed"}},
        {NAN, 14, "Day 15 failed", {"root/LevelFailed", "root/Pers_03_pressed"}},
    };
    for (const auto& c : cases) {
      s.ShowDay(c.ratio, c.level);
      EXPECT_STREQ(s.screen->GetCaption(), c.caption) << c.ratio;
      EXPECT_EQ(s.ShownPictures(), c.shown) << c.ratio;
      EXPECT_TRUE(s.screen->IsVisible());
    }
    // With avatar -1, no character sprite is shown; only the result picture is.
    s.kit.m_Profile.m_nAvatar = -1;
    s.ShowDay(1.0f);
    EXPECT_EQ(s.ShownPictures(), std::vector<std::string>{"root/LevelCompleted"}) << "no character: no picture";
  });
}

// Level indices -1 and 75 each raise exactly one assertion, and the caption falls back to day 1;
// the caption test shows 74 is accepted.
TEST(LevelStatisticsGL, ALevelOutsideTheLevelsIsReportedAndShowsDayOne) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    for (int32_t level : {-1, 75}) {
      SCaughtAssertions caught;
      s.ShowDay(1.0f, level);
      EXPECT_EQ(caught.messages.size(), 1u) << level;
      EXPECT_STREQ(s.screen->GetCaption(), "Day 1 completed!") << level;
    }
  });
}

TEST(LevelStatisticsGL, CoinsTurnInTheLastTwoUnitsOfEveryTwelve) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    s.ShowDay(1.0f);
    // Each time is reached by a last short step, so that the screen's own advance of the
    // animations after the set progress stays within the tolerance.
    const float shortStep = 1e-5f;
    const struct {
      float time, progress;  // count-up time, twice the real time
    } cases[] = {{9.0f, 0.0f}, {10.5f, 0.5f}, {11.5f, 0.5f}, {12.5f, 0.0f}};
    for (const auto& c : cases) {
      // Count-up time runs at twice the update step, so half of the remaining time is stepped,
      // less a tiny last step that keeps the screen's own animation advance within the tolerance.
      s.screen->Update((c.time - s.screen->GetTime()) / 2.0f - shortStep);
      s.screen->Update(shortStep);
      ASSERT_NEAR(s.screen->GetTime(), c.time, 1e-4f);
      for (int32_t n = 1; n <= 4; ++n) {
        const Kestrom::CTextureAnimation& coin = *s.Object(("root/Coins" + std::to_string(n)).c_str()).m_pAnimation;
        EXPECT_TRUE(coin.IsPlaying()) << c.time;
        EXPECT_NEAR(coin.GetProgress(), c.progress, 1e-3f) << c.time;
      }
    }
  });
}

TEST(LevelStatisticsGL, TheResultPopsInWithItsSoundOnce) {
  // Each outcome runs in its own engine with a fresh fixture.
  for (const bool won : {true, false}) {
    RunRenderEngine([won] {
      SStatisticsScreen s;
      s.ShowDay(won ? 1.0f : 0.5f);
      const char* result = won ? "root/LevelCompleted" : "root/LevelFailed";
      EXPECT_FLOAT_EQ(s.Object(result).m_fScaleX, 2.5f) << "opened at the pop's start";
      CRecordingSound& sound = s.sounds[won ? CLevelStatistics::kWonSound : CLevelStatistics::kLostSound];
      CRecordingSound& other = s.sounds[won ? CLevelStatistics::kLostSound : CLevelStatistics::kWonSound];
      // A real step of 0.125 is count-up time 0.25, where the result has shrunk from 2.5 to 1.75.
      // It reaches 1.0 at count-up time 0.75, and the matching sound plays once at that point. The
      // other sound never plays, and later updates do not replay it.
      s.screen->Update(0.125f);
      EXPECT_FLOAT_EQ(s.Object(result).m_fScaleX, 1.75f);
      EXPECT_FLOAT_EQ(s.Object(result).m_fScaleY, 1.75f);
      EXPECT_TRUE(sound.m_Log.empty());
      for (int32_t frame = 0; frame < 8; ++frame) s.screen->Update(0.03125f);  // to count-up time 0.75
      EXPECT_NEAR(s.Object(result).m_fScaleX, 1.0f, 1e-5f) << "one swing in a quarter";
      EXPECT_EQ(sound.m_Log, std::vector<std::string>{"Play"}) << won;
      EXPECT_TRUE(other.m_Log.empty());
      s.screen->Update(1.0f);
      EXPECT_EQ(sound.m_Log, std::vector<std::string>{"Play"});
    });
  }
}

TEST(LevelStatisticsGL, OkHidesAndRetrySendsTheRestart) {
  RunRenderEngine([] {
    SStatisticsScreen s;
    // Records events of type 0 from the kit's event system.
    CRecordingHandler game(s.kit.m_Events, {0});
    s.ShowDay(1.0f);
    EXPECT_TRUE(s.screen->AcceptsType(GUI_EVENT_PRESSED));
    EXPECT_FALSE(s.screen->AcceptsType(GUI_EVENT_SHOWN));
    // Retry sends one event of type 0 with target 0 and leaves the screen shown. Ok hides the
    // screen and sends nothing further.
    s.Press("RetryButton");
    ASSERT_EQ(game.Types(), std::vector<int32_t>{0});
    EXPECT_EQ(game.m_Received[0].m_nTargetId, 0) << "no one handler: all";
    EXPECT_TRUE(s.screen->IsVisible());
    s.Press("OkButton");
    EXPECT_FALSE(s.screen->IsVisible());
    EXPECT_EQ(game.Types(), std::vector<int32_t>{0});
  });
}

// Over the demo content, level index 2 gives "Day 3" and avatar 0 gives Pers_01. Every label item
// must have a text node with text set, and figure 4 shows the default day money 44.7 as "$44".
TEST(LevelStatisticsGL, TheDemoScreenShowsTheDay) {
  RunRenderEngine([] {
    SStatisticsScreen s(true);
    s.kit.m_Profile.m_nAvatar = 0;
    s.Record(4, 1, 57.6f, 7.2f, 12.9f);
    s.ShowDay(1.5f, 2);
    s.screen->Update(1.5f);
    EXPECT_STREQ(s.screen->GetCaption(), "Day 3 completed!");
    EXPECT_EQ(s.ShownPictures(),
              (std::vector<std::string>{"root/LevelCompleted", "root/StarYellow", "root/Pers_01_pressed"}));
    for (const char* label : kLabels) {
      const auto* item = dynamic_cast<CGuiLabel*>(s.screen->GetScreen()->FindItem(label));
      ASSERT_NE(item, nullptr) << label;
      EXPECT_NE(item->GetTextNode()->GetText(), nullptr) << label;
    }
    EXPECT_STREQ(s.screen->GetFigureText(4), "$44");
  });
}
