/*
 * Drives the achievements screen through a started menu kit: a layout of 19 rows all placed at one
 * spot, a document naming their stars, the slider and the OK button, and a targets file are
 * mounted. The statistics load the targets and sit in the context, then the screen is loaded and
 * shown. Each frame sets the main button and the pointer before updating the screen, and the tests
 * read row places, slider fraction, progress texts, star textures and visibility afterwards.
 */
#include "Src/Gui/PN_Achievements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

// Every row is laid out at kRowY; the screen is expected to spread row i to kRowY -
// (i-1)*kSpacing, with its star 0.3*kStarHeight lower.
const float kRowY = 0.6f, kSpacing = 0.2f, kStarHeight = 0.1f;
// The range spans -0.8..0.8, so the slider's centre travels -0.7..0.7, and the window holds
// 1.6/0.2 = 8 rows.
const float kRangeY = 0.0f, kRangeHeight = 1.6f, kSliderHeight = 0.2f;

std::string Numbered(const char* format, int n) {
  char name[64];
  snprintf(name, sizeof(name), format, n);
  return name;
}

// Fixed width 0.2; with a texture name the record also carries a Texture property naming it.
SLayoutObjectRecord Placed(const char* type, const std::string& name, const char* texture, float x, float y,
                           float height) {
  SLayoutObjectRecord object =
      texture ? LayoutObject(type, name.c_str(), "Texture", texture) : LayoutObject(type, name.c_str());
  object.x = x, object.y = y, object.width = 0.2f, object.height = height;
  return object;
}

// Every row at the first row's place, the spacing dummy, the scroll range with a slider
// shorter than it at its bottom end, and the two star pictures.
SLayoutFile AchievementsLayout(float sliderHeight) {
  SLayoutFile file;
  file.resources = {{"Texture", "White", "DemoChecker", {}}, {"Texture", "Yellow", "DemoSky24", {}}};
  // Each caption takes phrase ACHIEVEMENTSnn, each progress text starts as "0/0", and each white
  // star is the area an Achievement item points at.
  for (int i = 1; i <= 19; ++i) {
    SLayoutObjectRecord caption =
        Placed("Text", Numbered("root/captions/text_achievements%d", i), nullptr, 0.0f, kRowY, 0);
    caption.dictionary = true, caption.phraseId = Numbered("ACHIEVEMENTS%02d", i);
    file.objects.push_back(caption);
    SLayoutObjectRecord progress = Placed("Text", Numbered("root/captions/progress%d", i), nullptr, 0.6f, kRowY, 0);
    progress.text = "0/0";
    file.objects.push_back(progress);
    file.objects.push_back(
        Placed("Sprite2D", Numbered("root/Star/StarWhite%d", i), "White", -0.8f, kRowY, kStarHeight));
  }
  file.objects.push_back(Placed("Dummy", "root/VerticalSpacingDummy", nullptr, 0, 0, kSpacing));
  file.objects.push_back(Placed("Dummy", "root/Buttons/ScrollRange", nullptr, 1.1f, kRangeY, kRangeHeight));
  // Centred at the range's end 0.8, which is 0.1 past the 0.7 that GetBottom reports.
  file.objects.push_back(
      Placed("Sprite2D", "root/Buttons/Slider", "White", 1.1f, kRangeY + kRangeHeight / 2, sliderHeight));
  file.objects.push_back(Placed("Dummy", "root/Buttons/Ok", nullptr, 0.0f, -0.9f, 0.1f));
  // Hidden; they only supply the two star textures that the rows' stars are compared against.
  for (const char* star : {"White", "Yellow"}) {
    SLayoutObjectRecord picture = Placed("Sprite2D", std::string("root/Star") + star, star, 0, 0, kStarHeight);
    picture.visible = false;
    file.objects.push_back(picture);
  }
  return file;
}

std::string AchievementsDocument() {
  std::string text = "<Screen Layout='Achievements'>";
  for (int i = 1; i <= 19; ++i) {
    text += "<GuiItem Name='Achievement" + std::to_string(i) + "' Type='Area' Object='" +
            Numbered("root/Star/StarWhite%d", i) + "'/>";
  }
  return text +
         "<GuiItem Name='Slider' Type='Area' Object='root/Buttons/Slider'/>"
         "<GuiItem Name='ButtonOk' Type='Button' Object='root/Buttons/Ok'/></Screen>";
}

// Targets 1..19 except row 2's 5 and row 5's two billion.
std::string TargetsFile() {
  std::string text = "<Achievements>";
  for (int i = 1; i <= 19; ++i) {
    // Row 2's target is written "5.0" and row 5's "2e9"; the rest are their row numbers.
    const char* target = i == 2 ? "5.0" : i == 5 ? "2e9" : nullptr;
    text += "<Achievement Param1='" + (target ? std::string(target) : std::to_string(i)) + "'/>";
  }
  return text + "</Achievements>";
}

struct SAchievementsScreen {
  // Files are added before Start mounts them; the targets then load from the mounted folder and
  // the statistics enter the context ahead of the screen's Load and Show.
  explicit SAchievementsScreen(float sliderHeight = kSliderHeight) {
    kit.AddScreen("Achievements", AchievementsLayout(sliderHeight), AchievementsDocument());
    kit.Add("App/Configs/TestAchievements.xml", TargetsFile());
    kit.Start();
    stats.LoadAchievements("App/Configs/TestAchievements.xml");
    CContext::Get()->m_pStats = &stats;
    screen = std::make_unique<CAchievements>();
    screen->Load();
    screen->Show(true);
  }
  ~SAchievementsScreen() { screen.reset(); }

  SLayoutObject& Object(const std::string& name) const {
    return *screen->GetScreen()->GetLayoutData()->Find(name.c_str());
  }
  SLayoutObject& Caption(int i) const { return Object(Numbered("root/captions/text_achievements%d", i)); }
  SLayoutObject& Slider() const { return Object("root/Buttons/Slider"); }
  // The button's state this frame, then the screen's update with the pointer there.
  void Frame(bool held, float pointerY) {
    kit.SetMainButton(held);
    // The pointer stands on the slider's current x, so only its y varies between frames.
    g_PointerPosition = {Slider().m_fX, pointerY, 0, 0};
    screen->Update(0.0f);
  }

  CMenuScreenKit kit;
  CStats stats;
  std::unique_ptr<CAchievements> screen;
};

}  // namespace

// Rounding goes half away from zero (-2.5 gives -3), NaN gives 0, -inf gives INT32_MIN, and both
// 3e10 and +inf give 2147483520, the largest float below 2^31.
TEST(AchievementsText, CountsRoundWithinTheIntRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int32_t count;
  } cases[] = {{29.6f, 30},       {-2.5f, -3}, {2e9f, 2000000000}, {3e10f, 2147483520}, {inf, 2147483520},
               {-inf, INT32_MIN}, {nan, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundedCount(c.value), c.count) << c.value;
}

TEST(AchievementsGL, ProgressTextsAndStarsComeFromTheProfileAndTheTargets) {
  RunRenderEngine([] {
    SAchievementsScreen s;
    SProfile& profile = s.kit.m_Profile;
    profile.m_aAchievements[1].m_nBestCount = 3;
    profile.m_aAchievements[1].m_bAwarded = 1;
    profile.m_aAchievements[0] = {29.6f, 7, 0};
    profile.m_aAchievements[2].m_fBestValue = std::numeric_limits<float>::quiet_NaN();
    profile.m_aAchievements[7] = {1.4f, 9, 0};
    profile.m_aAchievements[3] = {50.0f, 4, 0};
    profile.m_aAchievements[4].m_nBestCount = INT32_MIN;
    s.screen->RefreshProgress();
    // 29.6 rounds to 30 over target 1, NaN shows 0, 1.4 shows 1 despite count 9, and INT32_MIN
    // prints in full.
    const struct {
      int row;
      const char* text;
    } cases[] = {{1, "3/5"}, {0, "30/1"}, {2, "0/3"}, {7, "1/8"}, {3, "4/4"}, {4, "-2147483648/20"}};
    for (const auto& c : cases) {
      EXPECT_STREQ(s.screen->GetProgressText(c.row), c.text) << c.row;
      EXPECT_STREQ(s.Object(Numbered("root/captions/progress%d", c.row + 1)).m_szText.GetText(), c.text) << c.row;
    }
    // "-2147483648/" leaves room for only the first two digits of the 2000000000 target.
    EXPECT_EQ(strlen(s.screen->GetProgressText(4)), 14u);
    // The awarded second row's star wears the yellow texture; the first keeps the white one.
    EXPECT_EQ(s.Object("root/Star/StarWhite2").m_pTexture, s.Object("root/StarYellow").m_pTexture);
    EXPECT_EQ(s.Object("root/Star/StarWhite1").m_pTexture, s.Object("root/StarWhite").m_pTexture);
  });
}

TEST(AchievementsGL, TheSliderScrollsTheRowsUntilTheLastFillsTheList) {
  RunRenderEngine([] {
    SAchievementsScreen s;
    // The list is as tall as the scroll range: eight rows.
    const float extent = 18 * kSpacing - (kRangeHeight - kSpacing);
    // Between first and last row places the list spans 18*0.2 = 3.6 and the window 1.6 - 0.2 =
    // 1.4, so the extent is 2.2.
    EXPECT_FLOAT_EQ(s.screen->GetScrollExtent(), extent);
    // The range's ends pulled in by half the slider's height: -0.7 and 0.7.
    const float top = kRangeY - kRangeHeight / 2 + kSliderHeight / 2,
                bottom = kRangeY + kRangeHeight / 2 - kSliderHeight / 2;
    EXPECT_FLOAT_EQ(s.screen->GetSlider().GetTop(), top);
    EXPECT_FLOAT_EQ(s.screen->GetSlider().GetBottom(), bottom);
    s.Frame(false, 0.0f);
    EXPECT_FLOAT_EQ(s.screen->GetSlider().GetFraction(), 0.0f) << "at its bottom";
    for (int i : {1, 2, 19}) {
      // At fraction 0: row 1 at 0.6, row 2 at 0.4, row 19 at -3.0.
      EXPECT_NEAR(s.Caption(i).m_fY, kRowY - (i - 1) * kSpacing, 1e-5f) << i;
      EXPECT_FLOAT_EQ(s.Object(Numbered("root/captions/progress%d", i)).m_fY, s.Caption(i).m_fY);
      EXPECT_FLOAT_EQ(s.Object(Numbered("root/Star/StarWhite%d", i)).m_fY, s.Caption(i).m_fY - 0.3f * kStarHeight);
    }
    // A drag from the slider to far below its top end.
    s.Frame(true, bottom);
    EXPECT_TRUE(s.screen->GetSlider().IsDragging());
    // The pointer at -5 clamps the slider to -0.7, fraction 1, scrolling by 2.2: row 19 goes from
    // -3.0 to -0.8 and row 12 from -1.6 to 0.6.
    s.Frame(true, -5.0f);
    EXPECT_FLOAT_EQ(s.Slider().m_fY, top);
    EXPECT_FLOAT_EQ(s.screen->GetSlider().GetFraction(), 1.0f);
    EXPECT_NEAR(s.Caption(19).m_fY, kRowY - 7 * kSpacing, 1e-5f) << "the last row where the eighth stood";
    EXPECT_NEAR(s.Caption(12).m_fY, kRowY, 1e-5f) << "the list full from its top";
    s.Frame(true, 0.0f);
    // y 0 is halfway along the 1.4 of travel: 1 - 0.7/1.4 = 0.5.
    EXPECT_NEAR(s.screen->GetSlider().GetFraction(), 1.0f - (0.0f - top) / (bottom - top), 1e-5f);
    s.Frame(false, 0.0f);
    EXPECT_FALSE(s.screen->GetSlider().IsDragging());
    s.Frame(false, -5.0f);
    EXPECT_FLOAT_EQ(s.Slider().m_fY, 0.0f) << "released: the pointer no longer moves it";
  });
}

// Wherever the slider stands, a row shows whole while any of it reaches into the window beside
// the scroll range (its caption, its progress or its star), and not at all once all of it lies
// beyond: a row whose caption has left the window at the top still shows while its star, lower,
// reaches in (the layout's ground above the window cuts it at the edge), and goes once the star
// has followed.
TEST(AchievementsGL, ARowShowsWhileAnyOfItReachesIntoTheWindow) {
  RunRenderEngine([] {
    SAchievementsScreen s;
    const CScrollSlider& slider = s.screen->GetSlider();
    const float windowTop = kRangeY + kRangeHeight / 2, windowBottom = kRangeY - kRangeHeight / 2;
    // The slider's place for the list moved up by the distance given.
    auto placeFor = [&](float scroll) {
      // Scroll 0.22 of 2.2 is fraction 0.1, giving y -0.7 + 0.9*1.4 = 0.56.
      const float fraction = scroll / s.screen->GetScrollExtent();
      return slider.GetTop() + (1.0f - fraction) * (slider.GetBottom() - slider.GetTop());
    };
    // At scroll 0.22 row 1's caption is at 0.82, past the 0.8 edge, but its star spans 0.74..0.84
    // and reaches in; at scroll 0.3 the star spans 0.82..0.92 and the row goes.
    const struct {
      const char* where;
      float sliderY;
      bool firstShown;
    } places[] = {{"start", slider.GetBottom(), true},
                  {"end", slider.GetTop(), false},
                  {"first caption just out", placeFor(windowTop + 0.02f - kRowY), true},
                  {"first row wholly out", placeFor(windowTop + 0.1f - kRowY), false}};
    const CLayout3DNode& node = *s.screen->GetScreen()->GetLayoutNode();
    for (const auto& place : places) {
      s.Slider().m_fY = place.sliderY;
      s.Frame(false, 0.0f);
      int shown = 0;
      for (int i = 1; i <= 19; ++i) {
        const SLayoutObject& caption = s.Caption(i);
        const SLayoutObject& star = s.Object(Numbered("root/Star/StarWhite%d", i));
        const bool reaches = (caption.m_fY < windowTop && caption.m_fY > windowBottom) ||
                             (star.m_fY - kStarHeight / 2 < windowTop && star.m_fY + kStarHeight / 2 > windowBottom);
        shown += reaches;
        EXPECT_EQ(s.screen->GetList().IsRowShown(size_t(i - 1)), reaches) << place.where << ", row " << i;
        const SLayoutObject& progress = s.Object(Numbered("root/captions/progress%d", i));
        for (const SLayoutObject* part : {&caption, &progress, &star}) {
          EXPECT_EQ(node.IsObjectVisible(uint32_t(part->m_nIndex)), reaches)
              << place.where << ", row " << i << ": " << part->m_szName.GetText();
        }
      }
      // Eight rows fit the 1.6 window at 0.2 spacing, so at least eight show at any slider place.
      EXPECT_GE(shown, 8) << place.where << ": the window full";
      EXPECT_EQ(s.screen->GetList().IsRowShown(0), place.firstShown) << place.where;
    }
  });
}

// After a drag to the end, Load puts the slider back at 0.8 and the rows are placed from the
// places first read, not the scrolled ones: row 3 returns to 0.2.
TEST(AchievementsGL, AReloadKeepsTheFirstBasePlaces) {
  RunRenderEngine([] {
    SAchievementsScreen s;
    s.Frame(true, s.screen->GetSlider().GetBottom());
    s.Frame(true, -5.0f);
    s.screen->Load();
    EXPECT_FLOAT_EQ(s.Slider().m_fY, kRangeY + kRangeHeight / 2) << "the slider back";
    s.screen->Show(true);
    s.Frame(false, 0.0f);
    EXPECT_NEAR(s.Caption(3).m_fY, kRowY - 2 * kSpacing, 1e-5f);
  });
}

TEST(AchievementsGL, ASliderAsTallAsItsRangeScrollsNothing) {
  RunRenderEngine([] {
    // A 1.6 slider in a 1.6 range has no travel, so a held drag to -5 keeps fraction 0 and row 2
    // at 0.4.
    SAchievementsScreen s(kRangeHeight);
    s.Frame(true, -5.0f);
    EXPECT_EQ(s.screen->GetSlider().GetFraction(), 0.0f);
    EXPECT_NEAR(s.Caption(2).m_fY, kRowY - kSpacing, 1e-5f);
  });
}

TEST(AchievementsGL, OkRaisesItsFlagAndHidesTheScreen) {
  RunRenderEngine([] {
    SAchievementsScreen s;
    Kestrom::CIntEventArgs args(s.screen->GetScreen()->GetItemId("ButtonOk"));
    // The pressed event for ButtonOk's item id goes straight to HandleEvent, with no pointer
    // input.
    s.screen->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
    EXPECT_TRUE(s.screen->IsOkPressed());
    EXPECT_FALSE(s.screen->IsVisible());
  });
}
