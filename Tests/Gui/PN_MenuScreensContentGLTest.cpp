// The menu's screens and the comics over the demo content, as the resource lists name them:
// they load, their items are where the screens look for them, and each screen draws its
// own ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Framework/App/ksEventArgs.h"
#include "Src/Gui/PN_Achievements.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_Credits.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Help.h"
#include "Src/Gui/PN_LanguageSelection.h"
#include "Src/Gui/PN_Languages.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Gui/PN_Options.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/PixelColours.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/MenuScreenKit.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

using namespace Pannato;

namespace {

const char* const kGroups[] = {"LanguageSelection", "LevelSelection", "Options", "Achievements", "Help", "Credits"};
// The top left corner of every screen shows its ground alone.
const float kGroundX = -1.28f, kGroundY = 0.98f;

int Brightness(uint32_t pixel) { return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF); }
// JPT pictures of one colour come back within a few levels.
bool NearColor(uint32_t a, uint32_t b) { return ColorsWithin(a, b, 3, false); }

// Points of the menu camera's plane, in rows from (left, bottom) to (right, top), as one
// frame draws them.
std::vector<uint32_t> PlanePixels(Kestrom::CSceneManager& scene, float left, float bottom, float right, float top,
                                  float step) {
  GetCurrentCamera()->Apply();
  std::vector<Vector4> points;
  for (float y = bottom; y < top; y += step) {
    for (float x = left; x < right; x += step) {
      Vector4 screen;
      EXPECT_TRUE(ProjectToScreen(Vector3{x, y, 0, 0}, &screen));
      points.push_back(screen);
    }
  }
  const CBackBufferPixels frame = DrawSceneFrame(scene);
  std::vector<uint32_t> pixels;
  for (const Vector4& point : points) pixels.push_back(frame.At2D(point.x, point.y));
  return pixels;
}

// Points all over a comic's window.
std::vector<uint32_t> WindowPixels(Kestrom::CSceneManager& scene) {
  return PlanePixels(scene, -1.0f, -0.65f, 1.0f, 0.8f, 0.06f);
}

// How many points about the middle of a comic's window show the colour: the cook stands there.
int CookPixels(const std::vector<uint32_t>& middle, const uint8_t (&rgb)[3]) {
  return int(std::count_if(middle.begin(), middle.end(),
                           [&](uint32_t pixel) { return ColorsWithin(pixel, Opaque(rgb), 8, false); }));
}

// The share of the points where two pictures differ plainly.
float DifferingShare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += !ColorsWithin(a[i], b[i], 40, false);
  return float(differing) / float(a.size());
}

// The menu's resource list over the demo content, the game's phrases and the screens' groups.
struct SDemoMenu {
  explicit SDemoMenu(bool packed = false) {
    kit.Start(packed);
    TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Menu_Resources.xml");
    for (const char* group : kGroups) kit.Scene().AddGroupBefore(group, "SystemInfo");
    kit.m_pDictionary->Load("App/Configs/GameDictionary.xml");
    kit.m_Profile.m_fMusicVolume = kit.m_Profile.m_fSoundVolume = 1.0f;
  }
  uint32_t PixelAt(float x, float y) { return ScenePixelAt(kit.Scene(), x, y); }

  CMenuScreenKit kit;
  CMenuCamera camera;
};

// Every screen of the menu, loaded as the menu loads them.
struct SMenuScreens {
  SMenuScreens() {
    levels.Load("LevelSelection", "LevelSelection");
    options.Load("Options", "Options");
    achievements.Load();
    help.Load("Help", "Help");
    credits.Load("Credits", "Credits");
    languages.Load("LanguageSelection", "LanguageSelection");
  }
  CGenericMenu* const all[6] = {&levels, &achievements, &options, &languages, &help, &credits};  // as the grounds
  CLevelSelection levels;
  COptions options;
  CAchievements achievements;
  CHelp help;
  CCredits credits;
  CLanguageSelection languages;
};

void ExpectConsecutiveIds(const CGuiScreen& screen, const char* format, int first, int last) {
  for (int n = first; n <= last; ++n) {
    EXPECT_EQ(screen.GetItemId(ObjectName(format, n).text),
              screen.GetItemId(ObjectName(format, first).text) + n - first)
        << n;
  }
}

}  // namespace

TEST(MenuScreensContentGL, EveryScreenLoadsFromTheMenuListLooseAndPacked) {
  RunRenderEngine([] {
    for (bool packed : {false, true}) {
      SCOPED_TRACE(packed ? "packed" : "loose");
      SDemoMenu menu(packed);
      SMenuScreens screens;
      screens.levels.Refresh();
      ExpectConsecutiveIds(*screens.levels.GetScreen(), "Level_%d", 1, 15);
      ExpectConsecutiveIds(*screens.levels.GetScreen(), "Env_%d", 1, 5);
      const CGuiScreen& languages = *screens.languages.GetScreen();
      // The buttons of the rows follow each other in the document.
      std::vector<int> buttonIds;
      for (const SGameLanguage& row : kGameLanguages) {
        if (row.m_szButton) buttonIds.push_back(languages.GetItemId(row.m_szButton));
      }
      std::sort(buttonIds.begin(), buttonIds.end());
      for (size_t i = 1; i < buttonIds.size(); ++i) EXPECT_EQ(buttonIds[i], buttonIds[0] + int(i));
      // Every language with a button has it on the screen, and a press chooses that language.
      for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
        const char* button = kGameLanguages[language].m_szButton;
        if (!button) continue;
        ASSERT_NE(languages.FindItem(button), nullptr) << button;
        screens.languages.ClearChoice();
        Kestrom::CIntEventArgs pressed(languages.GetItemId(button));
        screens.languages.HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &pressed});
        EXPECT_EQ(screens.languages.GetChosenLanguage(), language) << button;
      }
      const Kestrom::CLayout2D& levels = *screens.levels.GetScreen()->GetLayoutData();
      const Kestrom::SLayoutObject& marker = *levels.Find("root/Icons/Src/Icon_select");
      EXPECT_TRUE(marker.m_bVisible);
      EXPECT_EQ(marker.m_fX, levels.Find("root/Icons/FastFood_icon_lock01")->m_fX) << "a fresh profile plays day 1";
      EXPECT_EQ(marker.m_fY, levels.Find("root/Icons/FastFood_icon_lock01")->m_fY);
      EXPECT_GT(screens.help.GetTotalHeight(), 0.0f);
      EXPECT_GT(screens.achievements.GetScrollExtent(), 0.0f) << "more rows than the screen holds";
      for (CGenericMenu* screen : screens.all) {
        screen->Show(true);
        screen->Update(0.1f);
        screen->Show(false);
      }
    }
  });
}

TEST(MenuScreensContentGL, EachScreenDrawsItsOwnGround) {
  RunRenderEngine([] {
    SDemoMenu menu;
    SMenuScreens screens;
    for (size_t s = 0; s < std::size(screens.all); ++s) {
      screens.all[s]->Show(true);
      EXPECT_PRED2(NearColor, menu.PixelAt(kGroundX, kGroundY), Opaque(SMenuScreenColours::kGrounds[s]))
          << SMenuScreenColours::kScreens[s];
      screens.all[s]->Show(false);
    }
  });
}

// A scrolled list's window is its scroll range: the ground drawn again above and below it (over
// the rows scrolled part-way out) begins at the range's ends. Its edges, bottom and top.
std::pair<float, float> ListWindow(const Kestrom::CLayout2D& layout) {
  const Kestrom::SLayoutObject& above = *layout.Find("root/background/above");
  const Kestrom::SLayoutObject& below = *layout.Find("root/background/below");
  const Kestrom::SLayoutObject& range = *layout.Find("root/Buttons/ScrollRange");
  const float top = range.m_fY + range.m_fHeight / 2, bottom = range.m_fY - range.m_fHeight / 2;
  EXPECT_NEAR(above.m_fY - above.m_fHeight / 2, top, 1e-5f) << "the ground above the window";
  EXPECT_NEAR(below.m_fY + below.m_fHeight / 2, bottom, 1e-5f) << "the ground below the window";
  EXPECT_GE(above.m_fY + above.m_fHeight / 2, 1.0f) << "the ground above reaches the screen's top";
  EXPECT_LE(below.m_fY - below.m_fHeight / 2, -1.0f) << "the ground below reaches the screen's foot";
  return {bottom, top};
}

// The achievements list opens at its top: every row whose name stands in the window shows, with
// its whole star (a star sits a little below its name, so the lowest row's would reach out
// first), and nothing of any other row reaches in; the window is full. Scrolled to its end, the
// window is as full, the last row among them.
TEST(MenuScreensContentGL, EveryAchievementRowInTheWindowShowsItsWholeStar) {
  RunRenderEngine([] {
    SDemoMenu menu;
    SMenuScreens screens;
    screens.achievements.Show(true);
    const Kestrom::CLayout2D& layout = *screens.achievements.GetScreen()->GetLayoutData();
    const auto [bottom, top] = ListWindow(layout);
    const CScrollSlider& slider = screens.achievements.GetSlider();
    const float spacing = layout.Find("root/VerticalSpacingDummy")->m_fHeight;
    const Kestrom::SLayoutObject& range = *layout.Find("root/Buttons/ScrollRange");
    const struct {
      const char* end;
      float sliderY;
      int rowAlwaysShown;
    } ends[] = {{"start", slider.GetBottom(), 1}, {"end", slider.GetTop(), 19}};
    std::vector<int> rowsShown;
    for (const auto& end : ends) {
      layout.Find("root/Buttons/Slider")->m_fY = end.sliderY;
      screens.achievements.Update(0.0f);
      std::vector<int> shown;
      for (int row = 1; row <= 19; ++row) {
        const float name = layout.Find(ObjectName("root/captions/text_achievements%d", row).text)->m_fY;
        const bool nameInWindow = name <= top && name >= bottom;
        EXPECT_EQ(screens.achievements.GetList().IsRowShown(size_t(row - 1)), nameInWindow)
            << end.end << ", row " << row << ": a row in the window shows, and no other";
        if (!nameInWindow) continue;
        shown.push_back(row);
        const Kestrom::SLayoutObject& star = *layout.Find(ObjectName("root/Star/StarWhite%d", row).text);
        EXPECT_LE(star.m_fY + star.m_fHeight / 2, top) << end.end << ", row " << row;
        EXPECT_GE(star.m_fY - star.m_fHeight / 2, bottom) << end.end << ", row " << row;
      }
      EXPECT_EQ(shown.size(), size_t(range.m_fHeight / spacing + 0.5f))
          << end.end << ": as many rows as the window holds";
      EXPECT_NE(std::find(shown.begin(), shown.end(), end.rowAlwaysShown), shown.end()) << end.end;
      rowsShown.push_back(int(shown.size()));
    }
    EXPECT_EQ(rowsShown[1], rowsShown[0]) << "the list's end shows as many rows as its start";
  });
}

// A help page's box in world units: from its lowest part's foot to its highest part's top, the
// texts as they print; and how many of its parts the screen shows.
struct SHelpPage {
  float bottom = 1e9f, top = -1e9f;
  size_t parts = 0, shown = 0;
};

SHelpPage HelpPage(const CHelp& help, int page) {
  const CGuiScreen& screen = *help.GetScreen();
  SHelpPage box;
  CTextObjectNode measure("help page");
  measure.m_pDictionary = screen.m_pDictionary;
  for (int n = 1;; ++n) {
    Kestrom::SLayoutObject* object = screen.GetLayoutData()->Find(ObjectName("root/screen%d/%d", page, n).text);
    if (!object) break;
    Vector4 extent{0, object->m_fY - object->m_fHeight / 2, 0, object->m_fY + object->m_fHeight / 2};
    measure.m_pObject = object;
    if (object->m_nKind == Kestrom::SLayoutObject::kText) {
      EXPECT_TRUE(measure.GetWorldBox(extent));
    }
    box.bottom = std::min(box.bottom, extent.y), box.top = std::max(box.top, extent.w);
    ++box.parts;
    box.shown += screen.GetLayoutNode()->IsObjectVisible(uint32_t(object->m_nIndex));
  }
  return box;
}

// The help in every language with a button, wherever its slider stands: each page (its title,
// picture and text) shows whole while any of it reaches into the window, cut at the window's
// edges by the ground drawn again beyond them, and not at all once it lies wholly beyond, so that
// the window is never emptier than at the start; the pages keep apart; both ends of the list show
// as many pages, each wholly in the window, the first at the start and the last at the end.
TEST(MenuScreensContentGL, HelpPagesFillTheWindowWhereverTheSliderStands) {
  RunRenderEngine([] {
    const int savedLanguage = g_nLanguageIndex;
    SDemoMenu menu;
    CHelp help;
    for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
      if (!kGameLanguages[language].m_szButton) continue;
      const char* code = Kestrom::kLanguages[language].m_szCode;
      g_nLanguageIndex = language;
      menu.kit.m_pDictionary->Reload();
      help.Load("Help", "Help");
      help.Show(true);
      const Kestrom::CLayout2D& layout = *help.GetScreen()->GetLayoutData();
      const auto [bottom, top] = ListWindow(layout);
      const float slack = 1e-4f;
      const int pages = int(help.GetList().GetRowCount());
      ASSERT_GE(pages, 3) << code;
      const CScrollSlider& slider = help.GetSlider();
      const int places = 100;
      std::vector<int> shownAtEnds;
      for (int place = 0; place <= places; ++place) {
        layout.Find("root/Buttons/Slider")->m_fY =
            slider.GetBottom() + float(place) / places * (slider.GetTop() - slider.GetBottom());
        help.Update(0.0f);
        const bool atEnd = place == 0 || place == places;
        std::vector<int> shown;
        for (int page = 1; page <= pages; ++page) {
          const SHelpPage box = HelpPage(help, page);
          EXPECT_TRUE(box.shown == 0 || box.shown == box.parts)
              << code << ", place " << place << ": page " << page << " shows " << box.shown << " of its " << box.parts
              << " parts";
          if (place == 0 && page > 1) {
            EXPECT_LE(box.top, HelpPage(help, page - 1).bottom)
                << code << ": page " << page << " reaches its forerunner";
          }
          const bool reaches = box.top > bottom + slack && box.bottom < top - slack;
          EXPECT_EQ(box.shown > 0, reaches) << code << ", place " << place << ": page " << page << " at " << box.bottom
                                            << ".." << box.top << ", the window " << bottom << ".." << top;
          if (box.shown == 0) continue;
          shown.push_back(page);
          if (atEnd) {
            EXPECT_TRUE(box.top <= top + slack && box.bottom >= bottom - slack)
                << code << ", place " << place << ": page " << page << " at " << box.bottom << ".." << box.top
                << " leaves the window " << bottom << ".." << top << " at an end of the list";
          }
        }
        if (place > 0) {
          EXPECT_GE(shown.size(), size_t(shownAtEnds.front()))
              << code << ", place " << place << ": the window emptier than at the start";
        }
        if (atEnd) shownAtEnds.push_back(int(shown.size()));
        if (place == 0) {
          EXPECT_TRUE(!shown.empty() && shown.front() == 1) << code << ": the first page at the start";
        } else if (place == places) {
          EXPECT_TRUE(!shown.empty() && shown.back() == pages) << code << ": the last at the end";
        }
      }
      EXPECT_EQ(shownAtEnds[1], shownAtEnds[0]) << code << ": the list's end shows as many pages as its start";
    }
    g_nLanguageIndex = savedLanguage;
  });
}

// The scroll bars' thumbs stay inside their tracks.
TEST(MenuScreensContentGL, EachScrollThumbIsNoWiderThanItsTrack) {
  RunRenderEngine([] {
    SDemoMenu menu;
    SMenuScreens screens;
    for (const CGenericMenu* screen :
         {static_cast<CGenericMenu*>(&screens.achievements), static_cast<CGenericMenu*>(&screens.help)}) {
      const Kestrom::CLayout2D& layout = *screen->GetScreen()->GetLayoutData();
      const Kestrom::SLayoutObject& thumb = *layout.Find("root/Buttons/Slider");
      const Kestrom::SLayoutObject& track = *layout.Find("root/Buttons/Groove");
      EXPECT_LE(thumb.m_fWidth, track.m_fWidth) << layout.GetObject(0)->m_szName.GetText();
      EXPECT_FLOAT_EQ(thumb.m_fX, track.m_fX);
    }
  });
}

// A locked day carries a padlock, and the shown kitchen's tab its outline.
TEST(MenuScreensContentGL, LockedDaysShowPadlocksAndTheShownTabIsOutlined) {
  RunRenderEngine([] {
    SDemoMenu menu;
    SMenuScreens screens;
    const Kestrom::CLayout2D& levels = *screens.levels.GetScreen()->GetLayoutData();
    const struct {
      int32_t reached;
      int firstLocked;  // day 1..15, 16 for none
      const char* tab;
    } cases[] = {{0, 2, "root/Tabs/tab1"}, {37, 9, "root/Tabs/tab3"}, {74, 16, "root/Tabs/tab5"}};
    for (const auto& c : cases) {
      menu.kit.m_Profile.m_nReachedLevel = c.reached;
      screens.levels.Refresh();
      for (int day = 1; day <= 15; ++day) {
        EXPECT_EQ(levels.Find(ObjectName("root/Locks/%02d", day).text)->m_bVisible, day >= c.firstLocked)
            << c.reached << " day " << day;
      }
      const Kestrom::SLayoutObject& outline = *levels.Find("root/Tabs/shown");
      EXPECT_TRUE(outline.m_bVisible);
      EXPECT_FLOAT_EQ(outline.m_fX, levels.Find(c.tab)->m_fX) << c.reached;
      EXPECT_FLOAT_EQ(outline.m_fY, levels.Find(c.tab)->m_fY) << c.reached;
    }
  });
}

TEST(MenuScreensContentGL, TheOpenKitchensTabReadsBrighterAndTheMusicBarFillsToItsVolume) {
  RunRenderEngine([] {
    SDemoMenu menu;
    SMenuScreens screens;
    screens.levels.Refresh();
    screens.levels.Show(true);
    const Kestrom::CLayout2D& levels = *screens.levels.GetScreen()->GetLayoutData();
    const auto pixelOf = [&](const Kestrom::CLayout2D& layout, const char* name) {
      const Kestrom::SLayoutObject& object = *layout.Find(name);
      return menu.PixelAt(object.m_fX, object.m_fY);
    };
    EXPECT_GT(Brightness(pixelOf(levels, "root/Tabs/tab1")), 2 * Brightness(pixelOf(levels, "root/Tabs/tab2")));
    screens.levels.Show(false);

    menu.kit.m_Profile.m_fMusicVolume = 0.5f;
    screens.options.Show(true);
    screens.options.ReadSettings();
    const Kestrom::SLayoutObject& bar = *screens.options.GetScreen()->GetLayoutData()->Find("root/background/Slider1");
    EXPECT_PRED2(NearColor, menu.PixelAt(bar.m_fX - bar.m_fWidth / 4, bar.m_fY), Opaque(SMenuScreenColours::kBar));
    EXPECT_PRED2(NearColor, menu.PixelAt(bar.m_fX + bar.m_fWidth / 4, bar.m_fY), Opaque(SMenuScreenColours::kGroove));
  });
}

TEST(MenuScreensContentGL, TheCreditsSoundAPageChangeOnlyWhileSoundIsOn) {
  RunRenderEngine([] {
    ReleaseDirectSound();
    SetAppActive(true);
    SDemoMenu menu;
    CRecordingSound sound;
    CSoundTable table;
    table.Set(0, &sound);
    CSoundPlayer player;
    player.Init("Music/", false, table);
    CContext::Get()->m_pSoundPlayer = &player;
    CCredits credits;
    credits.Load("Credits", "Credits");
    credits.Show(true);
    credits.Update(2.9f);
    EXPECT_TRUE(sound.m_Log.empty()) << "no change yet";
    credits.Update(0.2f);
    EXPECT_EQ(sound.m_Log, std::vector<std::string>{"Play"});
    EXPECT_EQ(credits.GetPage(), 1);
    sound.m_bPlaying = false;
    player.SetSoundEnabled(false);
    credits.Update(3.1f);
    EXPECT_EQ(credits.GetPage(), 2);
    EXPECT_EQ(sound.m_Log.size(), 1u) << "silent";
    CContext::Get()->m_pSoundPlayer = nullptr;
    SetAppActive(false);
  });
}

// Each panel of every comic is a picture of its own: no two of the eighteen look alike
// through the frame's window, where the played cook stands in the middle of the comic's place.
TEST(MenuScreensContentGL, EveryComicPlaysItsPanelsOverItsSceneAndSkips) {
  RunRenderEngine([] {
    SDemoMenu menu;
    TestSupport::LoadResourceList(menu.kit.Resources(), "App/Configs/Pannato_Resources.xml");
    const int cook = 2;
    menu.kit.m_Profile.m_nAvatar = cook;
    CComics comics;
    comics.CreateNode();
    std::vector<std::vector<uint32_t>> panels;
    for (int n = 0; n < SComicsColours::kComicCount; ++n) {
      SCOPED_TRACE(n);
      comics.Load(n);
      comics.Play();
      comics.Update(0.1f);
      const CGuiScreen& frame = *comics.GetFrame()->GetScreen();
      const auto panelShown = [&](int panel) {
        return frame.GetLayoutNode()->IsObjectVisible(
            uint32_t(frame.GetLayoutData()->Find(ObjectName("root/%d", panel).text)->m_nIndex));
      };
      EXPECT_TRUE(panelShown(1));
      EXPECT_PRED2(NearColor, menu.PixelAt(1.2f, 0.05f), Opaque(SMenuScreenColours::kFrames[0]))
          << "the first panel's frame";
      const std::vector<uint32_t> middle = PlanePixels(menu.kit.Scene(), -0.15f, -0.1f, 0.15f, 0.4f, 0.02f);
      EXPECT_GE(CookPixels(middle, SMenuColours::kCooks[cook]), 10) << "the played cook's face";
      for (int other = 0; other < 4; ++other) {
        if (other != cook) {
          EXPECT_LT(CookPixels(middle, SMenuColours::kCooks[other]), 3) << "not cook " << other;
        }
      }
      // Around its window the frame reaches the screen's edges: nothing of the scene (its
      // backdrop, its floor) shows beyond it.
      const struct {
        float x, y;
      } edges[] = {{-1.32f, -0.99f}, {0.2f, -0.99f}, {0.0f, 0.99f}, {1.32f, 0.99f}, {1.32f, -0.3f}, {-1.32f, 0.3f}};
      for (const auto& edge : edges) {
        EXPECT_PRED2(NearColor, menu.PixelAt(edge.x, edge.y), Opaque(SMenuScreenColours::kFrames[0]))
            << edge.x << ", " << edge.y;
      }

      panels.push_back(WindowPixels(menu.kit.Scene()));

      for (int panel = 2; panel <= 3; ++panel) {
        menu.kit.SetMainButton(true);
        comics.PollSkip();
        menu.kit.SetMainButton(false);
        comics.Update(0.1f);
        EXPECT_TRUE(panelShown(panel)) << "a click shows the next panel";
        EXPECT_PRED2(NearColor, menu.PixelAt(1.2f, 0.05f), Opaque(SMenuScreenColours::kFrames[panel - 1]));
        panels.push_back(WindowPixels(menu.kit.Scene()));
      }

      Kestrom::CIntEventArgs skip(frame.GetItemId("Skip"));
      menu.kit.m_Events.SendEvent({0, 0, -1, GUI_EVENT_PRESSED, &skip});
      EXPECT_FALSE(comics.IsPlaying()) << "\"Skip\" ends the comic";
    }
    for (size_t a = 0; a < panels.size(); ++a) {
      for (size_t b = a + 1; b < panels.size(); ++b) {
        EXPECT_GT(DifferingShare(panels[a], panels[b]), 0.1f)
            << "comic " << a / 3 << " panel " << a % 3 + 1 << " and comic " << b / 3 << " panel " << b % 3 + 1;
      }
    }
  });
}
