#include "Src/Gui/PN_Help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Render/CFont.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;
using Kestrom::SLayoutObject;

namespace {

const float kHelpRangeHeight = 1.6f, kHelpSliderHeight = 0.2f;

SLayoutObjectRecord Text(const char* name, float y, float size) {
  SLayoutObjectRecord text = LayoutObject("Text", name, "Font", "default");
  text.y = y, text.fontSize = size, text.text = "Help";
  return text;
}

SLayoutObjectRecord Picture(const char* name, float y, float height) {
  SLayoutObjectRecord picture = LayoutObject("Sprite2D", name, "Texture", "Checker");
  picture.y = y, picture.width = 0.4f, picture.height = height;
  return picture;
}

// Page 1: a text and a picture 0.5 high; page 2: a small picture, then a large text; page 3:
// a text. A fourth page's object comes after a gap in page 3's numbers and is not read.
SLayoutFile HelpLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Checker", "DemoChecker", {}}, {"Font", "default", "default", {}}};
  file.objects = {Text("root/screen1/1", 0.6f, 20),      Picture("root/screen1/2", 0.3f, 0.5f),
                  Picture("root/screen2/1", 0.6f, 0.2f), Text("root/screen2/2", 0.4f, 80),
                  Text("root/screen3/1", 0.6f, 20),      Text("root/screen3/3", 0.0f, 20)};
  SLayoutObjectRecord range = LayoutObject("Dummy", "root/Buttons/ScrollRange");
  range.x = 1.1f, range.height = kHelpRangeHeight;
  SLayoutObjectRecord slider = Picture("root/Buttons/Slider", kHelpRangeHeight / 2, kHelpSliderHeight);
  slider.x = 1.1f;
  SLayoutObjectRecord ok = LayoutObject("Dummy", "root/Buttons/Ok");
  ok.y = -0.9f, ok.width = ok.height = 0.1f;
  file.objects.insert(file.objects.end(), {range, slider, ok});
  return file;
}

const char* const kDocument =
    "<Screen Layout='Help'><GuiItem Name='Slider' Type='Area' Object='root/Buttons/Slider'/>"
    "<GuiItem Name='ButtonOk' Type='Button' Object='root/Buttons/Ok'/></Screen>";

struct SHelpScreen {
  SHelpScreen() {
    kit.AddScreen("Help", HelpLayout(), kDocument);
    kit.Start();
    screen = std::make_unique<CHelp>();
    screen->Load("Help", "Help");
    screen->Show(true);
  }
  ~SHelpScreen() { screen.reset(); }

  SLayoutObject& Object(const char* name) const { return *screen->GetScreen()->GetLayoutData()->Find(name); }
  // A text's height in world units as its font prints it.
  float TextHeight(const char* name) const {
    SLayoutObject& text = Object(name);
    float width = 0.0f, height = 0.0f;
    Kestrom::ApplyTextStyleToFont(*text.m_pFont, text);
    text.m_pFont->GetTextSize("Help", 4, &width, &height);
    return height * 2.0f / 512.0f;
  }

  CMenuScreenKit kit;
  std::unique_ptr<CHelp> screen;
};

}  // namespace

TEST(HelpGL, PagesMeasureTheirTextsAndPictures) {
  RunRenderEngine([] {
    SHelpScreen s;
    const float small = s.TextHeight("root/screen1/1"), large = s.TextHeight("root/screen2/2");
    ASSERT_GT(small, 0.0f);
    ASSERT_GT(large, small);
    const struct {
      int32_t page;
      float height;
    } cases[] = {{1, std::max(std::max(0.3f, small), 0.7f)},
                 {2, std::max(0.28f + 0.3f, large)},
                 {3, std::max(std::max(0.3f, small) + 0.3f, small)},
                 {4, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(s.screen->MeasurePage(c.page), c.height, 1e-5f) << c.page;
  });
}

TEST(HelpGL, PagesStackAndScrollUntilTheLastStandsAtTheWindowsFoot) {
  RunRenderEngine([] {
    SHelpScreen s;
    const float first = s.screen->MeasurePage(1), second = s.screen->MeasurePage(2), third = s.screen->MeasurePage(3);
    EXPECT_NEAR(s.screen->GetTotalHeight(), first + second + third, 1e-5f);
    s.screen->Update(0.0f);
    EXPECT_EQ(s.screen->GetSlider().GetFraction(), 0.0f);
    EXPECT_NEAR(s.Object("root/screen1/2").m_fY, 0.3f, 1e-5f);
    EXPECT_NEAR(s.Object("root/screen2/1").m_fY, 0.6f - first, 1e-5f);
    EXPECT_NEAR(s.Object("root/screen3/1").m_fY, 0.6f - first - second, 1e-5f);
    EXPECT_FLOAT_EQ(s.Object("root/screen3/3").m_fY, 0.0f) << "after a gap: not a page object";
    // The slider dragged to its top end.
    g_PointerPosition = {1.1f, kHelpRangeHeight / 2 - kHelpSliderHeight / 2, 0, 0};
    s.kit.SetMainButton(true);
    s.screen->Update(0.0f);
    g_PointerPosition.y = -5.0f;
    s.screen->Update(0.0f);
    EXPECT_EQ(s.screen->GetSlider().GetFraction(), 1.0f);
    // At the end the column's foot stands at the window's: it moved by as much as it is
    // taller than the window, and no further.
    const float total = s.screen->GetTotalHeight();
    ASSERT_GT(total, kHelpRangeHeight);
    EXPECT_NEAR(s.Object("root/screen3/1").m_fY, 0.6f - first - second + total - kHelpRangeHeight, 1e-5f);
    s.kit.SetMainButton(false);
    s.screen->Load("Help", "Help");
    EXPECT_NEAR(s.Object("root/screen2/1").m_fY, 0.6f, 1e-5f) << "a reload starts from the first places";
    s.screen->Show(true);
    s.screen->Update(0.0f);
    EXPECT_NEAR(s.Object("root/screen2/1").m_fY, 0.6f - first, 1e-5f);
  });
}

// Each page of the column shows whole wherever the slider stands, cut only at the window's
// edges: its texts and pictures shown together while any of them reaches into the window beside
// the scroll range, so that a page part-way out still fills its share of the window. Among the
// slider's places are some where a page lies partly in the window (one of its parts inside,
// another across the edge). (A margin keeps the text's measure and the font's own box apart.)
TEST(HelpGL, APageShowsWhileAnyOfItReachesIntoTheWindow) {
  RunRenderEngine([] {
    SHelpScreen s;
    const CLayout3DNode& node = *s.screen->GetScreen()->GetLayoutNode();
    const CScrollSlider& slider = s.screen->GetSlider();
    const float windowTop = kHelpRangeHeight / 2, windowBottom = -kHelpRangeHeight / 2, margin = 0.02f;
    const std::vector<std::vector<const char*>> pages = {
        {"root/screen1/1", "root/screen1/2"}, {"root/screen2/1", "root/screen2/2"}, {"root/screen3/1"}};
    EXPECT_EQ(s.screen->GetList().GetRowCount(), pages.size()) << "a row for each page";
    int split = 0;
    const int places = 40;
    for (int place = 0; place <= places; ++place) {
      s.Object("root/Buttons/Slider").m_fY =
          slider.GetBottom() + float(place) / places * (slider.GetTop() - slider.GetBottom());
      s.screen->Update(0.0f);
      for (const std::vector<const char*>& page : pages) {
        size_t shown = 0, reaching = 0, across = 0;
        for (const char* name : page) {
          const SLayoutObject& object = s.Object(name);
          const float half = object.m_nKind == SLayoutObject::kText ? s.TextHeight(name) / 2 : object.m_fHeight / 2;
          const float top = object.m_fY + half, bottom = object.m_fY - half;
          shown += node.IsObjectVisible(uint32_t(object.m_nIndex));
          reaching += top > windowBottom + margin && bottom < windowTop - margin;
          across += top > windowTop + margin || bottom < windowBottom - margin;
        }
        EXPECT_TRUE(shown == 0 || shown == page.size()) << page[0] << ": the page shows in part at place " << place;
        if (reaching > 0) {
          split += across > 0;
          EXPECT_EQ(shown, page.size()) << page[0] << " at place " << place;
        }
      }
    }
    EXPECT_GT(split, 0) << "no place put a page partly in the window";
  });
}

TEST(HelpGL, OkRaisesItsFlagAndHidesTheScreen) {
  RunRenderEngine([] {
    SHelpScreen s;
    Kestrom::CIntEventArgs args(s.screen->GetScreen()->GetItemId("ButtonOk"));
    s.screen->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
    EXPECT_TRUE(s.screen->IsOkPressed());
    EXPECT_FALSE(s.screen->IsVisible());
  });
}
