/*
 * Runs a level-selection screen on a generated layout and document and checks what it shows and
 * chooses for a given reached level. The layout has five environment tabs, lock and unlock
 * pictures per environment, a selection marker, fifteen day icons in a 5 × 3 grid with a star and
 * a number text each, and four dummy control places; the document makes buttons of the days, the
 * tabs and the controls. SLevelScreen sets the profile's reached level before Refresh, presses
 * items by sending pressed events with their item ids, and finds layout objects by name.
 */
#include "Src/Gui/PN_LevelSelection.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

std::string Numbered(const char* format, int n) {
  char name[64];
  // Names longer than 63 characters are cut short by snprintf.
  snprintf(name, sizeof(name), format, n);
  return name;
}

SLayoutObjectRecord Sprite(const std::string& name, const char* texture, float x, float y, bool visible = true) {
  SLayoutObjectRecord object = LayoutObject("Sprite2D", name.c_str(), "Texture", texture);
  // Every sprite is a 0.2 square; it is visible unless told otherwise.
  object.x = x, object.y = y, object.width = 0.2f, object.height = 0.2f, object.visible = visible;
  return object;
}

// Five tabs along the top, the day pictures, fifteen days in a 5 x 3 grid with their stars
// and numbers, and the places of the arrows, "Exit" and "Play".
SLayoutFile LevelLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Lock", "DemoChecker", {}}, {"Texture", "Unlock", "DemoSky24", {}}};
  for (int e = 1; e <= 5; ++e)
    file.objects.push_back(Sprite(Numbered("root/Tabs/tab%d", e), "Lock", -1.0f + 0.4f * e, 0.8f));
  for (int e = 1; e <= 5; ++e) {
    // Hidden at the origin; the tests below expect day icons to take these textures and the marker
    // to move onto a day.
    file.objects.push_back(Sprite(Numbered("root/Icons/Src/%dlock", e), "Lock", 0, 0, false));
    file.objects.push_back(Sprite(Numbered("root/Icons/Src/%dunlock", e), "Unlock", 0, 0, false));
  }
  file.objects.push_back(Sprite("root/Icons/Src/Icon_select", "Unlock", 0, 0, false));
  for (int d = 1; d <= 15; ++d) {
    // Day d sits at column (d − 1) % 5 and row (d − 1) / 5; e.g. day 8 is column 2, row 1, at (0,
    // 0).
    const float x = -0.8f + 0.4f * ((d - 1) % 5), y = 0.4f - 0.4f * ((d - 1) / 5);
    file.objects.push_back(Sprite(Numbered("root/Icons/FastFood_icon_lock%02d", d), "Lock", x, y));
    file.objects.push_back(Sprite(Numbered("root/Star/star%d", d), "Unlock", x, y, false));
    SLayoutObjectRecord day = LayoutObject("Text", Numbered("root/days/%02d", d).c_str());
    day.text = std::to_string(d);
    file.objects.push_back(day);
  }
  for (const char* place : {"NextEnv", "PreviousEnv", "Exit", "Play"}) {
    SLayoutObjectRecord dummy = LayoutObject("Dummy", (std::string("root/") + place).c_str());
    dummy.width = dummy.height = 0.1f;
    // All four control places are 0.1 squares at y = −0.9.
    dummy.y = -0.9f;
    file.objects.push_back(dummy);
  }
  return file;
}

std::string LevelDocument() {
  std::string text = "<Screen Layout='LevelSelection'>";
  for (int d = 1; d <= 15; ++d) {
    text += "<GuiItem Name='Level_" + std::to_string(d) + "' Type='Button' Object='" +
            Numbered("root/Icons/FastFood_icon_lock%02d", d) + "'/>";
  }
  for (int e = 1; e <= 5; ++e)
    text +=
        "<GuiItem Name='Env_" + std::to_string(e) + "' Type='Button' Object='" + Numbered("root/Tabs/tab%d", e) + "'/>";
  for (const char* place : {"NextEnv", "PreviousEnv", "Exit", "Play"}) {
    text += std::string("<GuiItem Name='") + place + "' Type='Button' Object='root/" + place + "'/>";
  }
  return text + "</Screen>";
}

struct SLevelScreen {
  SLevelScreen() {
    kit.AddScreen("LevelSelection", LevelLayout(), LevelDocument());
    kit.Start();
    screen = std::make_unique<CLevelSelection>();
    screen->Load("LevelSelection", "LevelSelection");
  }
  ~SLevelScreen() { screen.reset(); }

  void Refresh(int32_t reached) {
    kit.m_Profile.m_nReachedLevel = reached;
    screen->Refresh();
  }
  void Press(const char* item) {
    Kestrom::CIntEventArgs args(screen->GetScreen()->GetItemId(item));
    screen->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
  }
  SLayoutObject& Object(const std::string& name) const {
    return *screen->GetScreen()->GetLayoutData()->Find(name.c_str());
  }
  SLayoutObject& Day(int d) const { return Object(Numbered("root/Icons/FastFood_icon_lock%02d", d)); }
  // A tab's brightness is read from its red channel.
  uint8_t TabBrightness(int e) const { return Object(Numbered("root/Tabs/tab%d", e)).GetRed(); }
  SLayoutObject& Marker() const { return Object("root/Icons/Src/Icon_select"); }
  bool MarkerOn(int d) const {
    // The marker counts as on a day only if it is visible and at exactly that day's position.
    return Marker().m_bVisible && Marker().m_fX == Day(d).m_fX && Marker().m_fY == Day(d).m_fY;
  }

  CMenuScreenKit kit;
  std::unique_ptr<CLevelSelection> screen;
};

}  // namespace

TEST(LevelSelectionGL, AFreshProfileOpensOnlyTheFirstDayOfTheFirstEnvironment) {
  RunRenderEngine([] {
    SLevelScreen s;
    s.Refresh(0);
    // With reached level 0 only the first tab is bright at 255; the others are dimmed to 60.
    EXPECT_EQ(s.TabBrightness(1), 255);
    for (int e = 2; e <= 5; ++e) EXPECT_EQ(s.TabBrightness(e), 60) << e;
    for (const char* ignored : {"Env_2", "NextEnv"}) {
      // Pressing a locked tab or NextEnv leaves the environment at 0.
      s.Press(ignored);
      EXPECT_EQ(s.screen->GetEnvironment(), 0) << ignored;
    }
    EXPECT_EQ(s.Day(1).GetAlpha(), 255);
    // Only day 1 is opaque; locked days have alpha 40.
    for (int d = 2; d <= 15; ++d) EXPECT_EQ(s.Day(d).GetAlpha(), 40) << d;
    EXPECT_TRUE(s.MarkerOn(1));
    s.Press("Level_2");
    EXPECT_TRUE(s.screen->IsPlayRequested());
    // A locked day still requests play, with a level above the reached one.
    EXPECT_GT(s.screen->GetChosenLevel(), s.screen->GetReachedLevel()) << "for the menu to drop";
    for (const char* start : {"Level_1", "Play"}) {
      s.screen->Refresh();
      // Level_1 and Play each choose level 0, the reached day.
      s.Press(start);
      EXPECT_TRUE(s.screen->IsPlayRequested()) << start;
      EXPECT_EQ(s.screen->GetChosenLevel(), 0) << start;
    }
  });
}

TEST(LevelSelectionGL, TheReachedEnvironmentOpensWithTheMarkerOnTheReachedDay) {
  RunRenderEngine([] {
    SLevelScreen s;
    s.Refresh(37);
    // Levels go fifteen to an environment: 37 = 2 × 15 + 7 gives environment 2 (counted from 0)
    // and day 8.
    EXPECT_EQ(s.screen->GetEnvironment(), 2);
    EXPECT_TRUE(s.MarkerOn(8));
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(s.TabBrightness(e), 255) << e;
    for (int e = 4; e <= 5; ++e) EXPECT_EQ(s.TabBrightness(e), 60) << e;
    struct SCase {
      const char* first;
      const char* second;
      int32_t level;
    };
    // Play takes the marked day's place in the shown environment, 7 in environment 0 and 37 in
    // environment 2, while Level_5 in environment 1 gives 15 + 4 = 19.
    for (const SCase& c : {SCase{"Env_1", "Play", 7}, SCase{"Env_3", "Play", 37}, SCase{"Env_2", "Level_5", 19}}) {
      s.Press(c.first);
      s.Press(c.second);
      EXPECT_TRUE(s.screen->IsPlayRequested());
      EXPECT_EQ(s.screen->GetChosenLevel(), c.level) << c.first << " " << c.second;
    }
    // After the last case the shown environment, 1, is not the reached one, 2, so the marker is
    // hidden.
    EXPECT_FALSE(s.Marker().m_bVisible) << "another environment than the reached one";
    s.Press("PreviousEnv");
    EXPECT_EQ(s.screen->GetEnvironment(), 0);
    // PreviousEnv stops at environment 0.
    s.Press("PreviousEnv");
    EXPECT_EQ(s.screen->GetEnvironment(), 0);
  });
}

TEST(LevelSelectionGL, ResultsChooseTheDayPictureAndTheStar) {
  RunRenderEngine([] {
    SLevelScreen s;
    s.kit.m_Profile.m_afLevelProgress[15] = 0.99f;
    s.kit.m_Profile.m_afLevelProgress[16] = 1.2f;
    s.kit.m_Profile.m_afLevelProgress[17] = 1.5f;
    // Reached level 20 opens environment 1, whose days 1 to 3 are levels 15 to 17.
    s.Refresh(20);
    // The day pictures come from that environment's source objects, numbered from 1, so
    // environment 1 uses "2lock" and "2unlock".
    TextureRecord* lock = s.Object("root/Icons/Src/2lock").m_pTexture;
    TextureRecord* unlock = s.Object("root/Icons/Src/2unlock").m_pTexture;
    ASSERT_NE(lock, unlock);
    struct SCase {
      int day;
      TextureRecord* picture;
      bool star;
    };
    // A result of 0.99 keeps the lock picture, 1.2 gives the unlock picture without a star, and
    // 1.5 adds the star.
    for (const SCase& c : {SCase{1, lock, false}, SCase{2, unlock, false}, SCase{3, unlock, true}}) {
      EXPECT_EQ(s.Day(c.day).m_pTexture, c.picture) << c.day;
      EXPECT_EQ(s.Object(Numbered("root/Star/star%d", c.day)).m_bVisible, c.star) << c.day;
    }
  });
}

TEST(LevelSelectionGL, AProfileThatWonTheLastDayShowsTheLastEnvironmentAllOpen) {
  RunRenderEngine([] {
    SLevelScreen s;
    // Reached level 75, one past the last level 74, shows environment 4 with every day open and
    // the marker on day 15.
    s.Refresh(75);
    EXPECT_EQ(s.screen->GetEnvironment(), 4);
    for (int d = 1; d <= 15; ++d) EXPECT_EQ(s.Day(d).GetAlpha(), 255) << d;
    EXPECT_TRUE(s.MarkerOn(15));
  });
}

TEST(LevelSelectionGL, TheShownTabTakesTheFirstTabsPlaceInTheDrawOrder) {
  RunRenderEngine([] {
    SLevelScreen s;
    s.Refresh(74);
    CLayout3DNode& node = *s.screen->GetScreen()->GetLayoutNode();
    const auto tab = [&](int e) { return s.Object(Numbered("root/Tabs/tab%d", e)).m_nIndex; };
    // The flag is cleared first so the test sees SetEnvironment turn it on.
    node.m_bUseDrawOrder = false;
    s.screen->SetEnvironment(2);
    EXPECT_TRUE(node.m_bUseDrawOrder);
    const std::vector<int32_t>& order = node.GetDrawOrder();
    // The shown tab's index goes into the first tab's slot and the first tab's into the shown
    // tab's, a swap; the other tabs keep their own.
    EXPECT_EQ(order[size_t(tab(1))], tab(3));
    EXPECT_EQ(order[size_t(tab(3))], tab(1));
    for (int e : {2, 4, 5}) EXPECT_EQ(order[size_t(tab(e))], tab(e)) << e;
    // order refers to the node's vector, so it sees this change: tab 3 gets its own slot back and
    // tab 2 takes the first slot.
    s.screen->SetEnvironment(1);
    EXPECT_EQ(order[size_t(tab(3))], tab(3));
    EXPECT_EQ(order[size_t(tab(1))], tab(2));
  });
}

TEST(LevelSelectionGL, AHoveredOpenDayIsLiftedAndItsStarFollows) {
  RunRenderEngine([] {
    SLevelScreen s;
    // Reached level 3 opens days 1 to 4 of environment 0 and puts the marker on day 4.
    s.Refresh(3);
    s.screen->Show(true);
    struct SCase {
      int day;
      float scale, textSize;
      bool marker;
    };
    // Hovered open days scale to 1.2 and their number text grows from 20 to 23; day 5 is locked
    // and stays at 1.0; the marker is lifted only when it sits on the hovered day.
    for (const SCase& c : {SCase{4, 1.2f, 23.0f, true}, SCase{2, 1.2f, 23.0f, false}, SCase{5, 1.0f, 20.0f, false}}) {
      // The pointer goes to the day's centre before an update with no elapsed time.
      g_PointerPosition = {s.Day(c.day).m_fX, s.Day(c.day).m_fY, 0, 0};
      s.screen->Update(0.0f);
      const SLayoutObject& day = s.Day(c.day);
      EXPECT_FLOAT_EQ(day.m_fScaleX, c.scale) << c.day;
      EXPECT_FLOAT_EQ(day.m_fScaleY, c.scale) << c.day;
      EXPECT_FLOAT_EQ(s.Object(Numbered("root/days/%02d", c.day)).m_fFontSize, c.textSize) << c.day;
      const SLayoutObject& star = s.Object(Numbered("root/Star/star%d", c.day));
      // The star sits right of and above the day by 0.4 of its scaled size; e.g. a 0.2 day at
      // scale 1.2 puts it 0.096 off in each direction.
      EXPECT_FLOAT_EQ(star.m_fX, day.m_fX + 0.4f * day.m_fWidth * c.scale) << c.day;
      EXPECT_FLOAT_EQ(star.m_fY, day.m_fY + 0.4f * day.m_fHeight * c.scale) << c.day;
      EXPECT_FLOAT_EQ(s.Marker().m_fScaleX, c.marker ? 1.2f : 1.0f) << c.day;
    }
    // The global pointer is reset so later tests do not start over a day.
    g_PointerPosition = {};
  });
}

TEST(LevelSelectionGL, ExitHidesTheScreen) {
  RunRenderEngine([] {
    SLevelScreen s;
    s.Refresh(0);
    s.screen->Show(true);
    // Exit hides both the selection and its GUI screen and requests no play.
    s.Press("Exit");
    EXPECT_FALSE(s.screen->IsVisible());
    EXPECT_FALSE(s.screen->GetScreen()->IsVisible());
    EXPECT_FALSE(s.screen->IsPlayRequested());
  });
}
