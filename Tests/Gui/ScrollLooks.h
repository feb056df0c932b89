#pragma once

// What the screen tour checks of a scrolled list at its start, at places part-way and at its
// end, from the pixels: nothing of a row shows outside the list's window (a row scrolled
// part-way out is cut at the window's edge by the ground drawn again above and below it), the
// window is never emptier than at the start (as many rows draw in it wherever the slider stands),
// and at either end every row that shows shows whole, the first row at the start and the last at
// the end. A row shows whole when each of its parts draws (a help page's title never without its
// picture and text) and the pictures that cover the list beyond its window take none of its
// pixels. Each look at the screen also keeps every text of it clear of the list's bar
// (ScreenLooks.h).

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Tests/Gui/ScreenLooks.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

// A scrolled list of a layout: its rows, each the objects that make it, and the pictures that
// cover it beyond its window.
struct SScrolledLook {
  const char* layout;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> covers;
};

const std::vector<std::string> kListCovers = {"root/background/above", "root/background/below"};

// The achievements' rows: a name, a progress and a star each.
inline SScrolledLook AchievementsLook() {
  SScrolledLook list{"Achievements", {}, kListCovers};
  for (int row = 1; row <= Pannato::kAchievementCount; ++row) {
    list.rows.push_back({Pannato::ObjectName("root/captions/text_achievements%d", row).text,
                         Pannato::ObjectName("root/captions/progress%d", row).text,
                         Pannato::ObjectName("root/Star/StarWhite%d", row).text});
  }
  return list;
}

// The help's rows: its pages, each the texts and pictures that make it.
inline SScrolledLook HelpLook() {
  SScrolledLook list{"Help", {}, kListCovers};
  Kestrom::CResourceLayout2D* resource = Kestrom::GetLayout2DResource(Kestrom::CResourceManager::Get(), list.layout);
  EXPECT_TRUE(resource && resource->GetLayout()) << "no layout " << list.layout;
  if (!resource || !resource->GetLayout()) return list;
  for (int page = 1;; ++page) {
    std::vector<std::string> parts;
    for (int n = 1;; ++n) {
      const Pannato::SObjectName name = Pannato::ObjectName("root/screen%d/%d", page, n);
      const Kestrom::SLayoutObject* object = resource->GetLayout()->Find(name.text);
      if (!object) break;
      if (object->m_nKind == Kestrom::SLayoutObject::kText || object->m_nKind == Kestrom::SLayoutObject::kSprite)
        parts.emplace_back(name.text);
    }
    if (parts.empty()) return list;
    list.rows.push_back(std::move(parts));
  }
}

// The layout's objects of those names, each shown or hidden by its own flag, as they were.
class CHiddenObjects {
 public:
  CHiddenObjects(const char* layout, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      Kestrom::SLayoutObject* object = FindLoadedObject(layout, name.c_str());
      if (!object) continue;
      m_aHidden.push_back({object, object->m_bVisible});
      object->m_bVisible = false;
    }
  }
  ~CHiddenObjects() {
    for (const auto& [object, visible] : m_aHidden) object->m_bVisible = visible;
  }
  CHiddenObjects(const CHiddenObjects&) = delete;
  CHiddenObjects& operator=(const CHiddenObjects&) = delete;

 private:
  std::vector<std::pair<Kestrom::SLayoutObject*, bool>> m_aHidden;
};

// The pixels that differ between two frames: how many, and the screen rows they span.
struct SChanged {
  size_t pixels = 0;
  int top = INT_MAX, bottom = INT_MIN;
};
inline SChanged ChangedPixels(const CBackBufferPixels& a, const CBackBufferPixels& b) {
  const uint32_t *first = a.GetPixels().data(), *second = b.GetPixels().data();
  const size_t width = size_t(a.GetWidth());
  SChanged changed;
  for (size_t i = 0, count = a.GetPixels().size(); i < count; ++i) {
    if (first[i] == second[i]) continue;
    ++changed.pixels;
    changed.top = std::min(changed.top, int(i / width));
    changed.bottom = std::max(changed.bottom, int(i / width));
  }
  return changed;
}

// What the layout's objects of those names draw in the frame.
inline SChanged DrawnPixels(const CBackBufferPixels& frame, const char* layout, const std::vector<std::string>& names) {
  const CHiddenObjects hidden(layout, names);
  return ChangedPixels(frame, DrawProgramFrame());
}

// The list's window on the screen, its first and last rows of pixels: beside the scroll range.
inline std::pair<int, int> ListWindowRows(const char* layout, const CBackBufferPixels& frame) {
  const Kestrom::SLayoutObject* range = FindLoadedObject(layout, "root/Buttons/ScrollRange");
  if (!range) {
    ADD_FAILURE() << layout << " has no scroll range";
    return {0, frame.GetHeight()};
  }
  const SShownText box = PixelBox(range->m_fX, range->m_fY - range->m_fHeight / 2, range->m_fX,
                                  range->m_fY + range->m_fHeight / 2, frame.GetWidth(), frame.GetHeight());
  return {box.top, box.bottom};
}

// The rows that draw in the frame, each checked to draw nothing outside the list's window (a
// pixel of slack for the edge's rounding): the rows' indices.
inline std::vector<size_t> ExpectRowsInWindow(const std::string& screen, const SScrolledLook& list) {
  const CBackBufferPixels frame = DrawProgramFrame();
  const auto [top, bottom] = ListWindowRows(list.layout, frame);
  std::vector<size_t> shown;
  for (size_t row = 0; row < list.rows.size(); ++row) {
    const SChanged drawn = DrawnPixels(frame, list.layout, list.rows[row]);
    if (drawn.pixels == 0) continue;
    shown.push_back(row);
    EXPECT_TRUE(drawn.top >= top - 1 && drawn.bottom <= bottom + 1)
        << screen << ": row " << row + 1 << " of " << list.layout << " (" << list.rows[row][0] << ") draws on rows "
        << drawn.top << ".." << drawn.bottom << " of the screen, outside the list's window " << top << ".." << bottom;
  }
  return shown;
}

// The rows that show, each checked to show whole: the rows' indices. A row that shows has every
// part drawn: a part hidden while the others show is a row shown in part.
inline std::vector<size_t> ExpectRowsWholeOrHidden(const std::string& screen, const SScrolledLook& list) {
  const CBackBufferPixels frame = DrawProgramFrame();
  std::unique_ptr<CBackBufferPixels> uncovered;
  std::vector<size_t> shown;
  for (size_t row = 0; row < list.rows.size(); ++row) {
    const size_t drawn = DrawnPixels(frame, list.layout, list.rows[row]).pixels;
    if (drawn == 0) continue;
    shown.push_back(row);
    for (const std::string& part : list.rows[row]) {
      EXPECT_GT(DrawnPixels(frame, list.layout, {part}).pixels, 0u)
          << screen << ": row " << row + 1 << " of " << list.layout << " (" << list.rows[row][0] << ") shows without "
          << part;
    }
    const CHiddenObjects covers(list.layout, list.covers);
    if (!uncovered) uncovered = std::make_unique<CBackBufferPixels>(DrawProgramFrame());
    const CHiddenObjects hidden(list.layout, list.rows[row]);
    const size_t whole = ChangedPixels(*uncovered, DrawProgramFrame()).pixels;
    EXPECT_EQ(drawn, whole) << screen << ": row " << row + 1 << " of " << list.layout << " (" << list.rows[row][0]
                            << ") shows in part, the rest of it covered beyond the window";
  }
  return shown;
}

// A scrolled list of a screen: its layout and rows, the notches of the wheel that take its
// slider along its whole range, and notches enough to take it past.
struct SScrolledList {
  const char* layout;
  SScrolledLook (*rows)();
  int rangeNotches, endNotches;
};

// A notch moves the achievements' slider a twentieth of a unit along its range of 1.2 and the
// help's a fiftieth along 1.3.
const SScrolledList kAchievementsList = {"Achievements", AchievementsLook, 24, 40};
const SScrolledList kHelpList = {"Help", HelpLook, 65, 80};

// The wheel turned down by notches.
inline void WheelDown(CTourSteps& looks, int notches) {
  for (int notch = 0; notch < notches; ++notch) looks.m_Steps.push_back(CheckStep([] { PushWheel(-1); }));
  Wait(looks.m_Steps, 5);
}

// The places part-way along the list where the tour looks, as shares of the slider's range.
const struct {
  const char* name;
  int quarters;
} kPartWay[] = {{"quarter", 1}, {"middle", 2}, {"three-quarters", 3}};

// The list's screen looked at at the start of its list, then scrolled by the wheel to places
// part-way and to the list's end and looked at each time: nothing of a row outside the window,
// as many rows in the window as at the start wherever the slider stands, at the ends every row
// whole or hidden, the first row shown at the start and the last at the end.
inline void ScrolledListStops(CTourSteps& looks, const SScrolledList& scrolled, const std::string& screen) {
  auto atStart = std::make_shared<size_t>(0);
  SScrolledLook (*rows)() = scrolled.rows;
  looks.Look(screen, {scrolled.layout});
  looks.m_Steps.push_back(CheckStep([screen, rows, atStart] {
    const std::vector<size_t> shown = ExpectRowsWholeOrHidden(screen, rows());
    *atStart = ExpectRowsInWindow(screen, rows()).size();
    EXPECT_TRUE(!shown.empty() && shown.front() == 0) << screen << ": the list's first row does not show";
  }));
  int turned = 0;
  for (const auto& place : kPartWay) {
    const int notches = scrolled.rangeNotches * place.quarters / 4;
    WheelDown(looks, notches - turned);
    turned = notches;
    const std::string partWay = screen + "-list-" + place.name;
    looks.Look(partWay, {scrolled.layout});
    looks.m_Steps.push_back(CheckStep([partWay, rows, atStart] {
      EXPECT_GE(ExpectRowsInWindow(partWay, rows()).size(), *atStart)
          << partWay << ": the window is emptier part-way than at the list's start";
    }));
  }
  WheelDown(looks, scrolled.endNotches - turned);
  const std::string end = screen + "-list-end";
  looks.Look(end, {scrolled.layout});
  looks.m_Steps.push_back(CheckStep([end, rows, atStart] {
    const SScrolledLook list = rows();
    const std::vector<size_t> shown = ExpectRowsWholeOrHidden(end, list);
    EXPECT_TRUE(!shown.empty() && shown.back() + 1 == list.rows.size()) << end << ": the list's last row does not show";
    EXPECT_GE(ExpectRowsInWindow(end, list).size(), *atStart)
        << end << ": the window is emptier at the list's end than at its start";
  }));
}

// A scrolled screen of the menu: the main menu's button that opens it, the screen and its list.
struct SScrolledScreen {
  const char* button;
  int32_t screen;
  const SScrolledList& list;
};

const SScrolledScreen kAchievementsScreen = {"root/buttons/achievements", Pannato::CMenu::SCREEN_ACHIEVEMENTS,
                                             kAchievementsList};
const SScrolledScreen kHelpScreen = {"root/buttons/help", Pannato::CMenu::SCREEN_HELP, kHelpList};

// The screen opened from the main menu, its list's stops, and left.
inline void ScrolledScreenStops(CTourSteps& looks, const SScrolledScreen& scrolled, const std::string& screen) {
  looks.Click("MainMenu", scrolled.button);
  looks.Screen(scrolled.screen);
  ScrolledListStops(looks, scrolled.list, screen);
  Type(looks.m_Steps, SDL_SCANCODE_ESCAPE);
  looks.Screen(Pannato::CMenu::SCREEN_MAIN);
}

}  // namespace
