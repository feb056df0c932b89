/*
 * Tests drive a CCredits screen over a layout of fourteen pages, "root/01" to "root/14". Each page
 * is a card with a role text below it, and there is a back button. The fixture loads and shows the
 * screen, and each test advances it with Update. The tests read which page the layout node shows,
 * the first card's pulse scale, the node's fade alpha, and whether Back hides the screen.
 */
#include "Src/Gui/PN_Credits.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

std::string Page(int n) {
  // Zero-padded to two digits, so Page(2) is "root/02" and Page(14) is "root/14", as GetPageName
  // reports them.
  char name[16];
  snprintf(name, sizeof(name), "root/%02d", n);
  return name;
}

// Fourteen cards, each with a role below it, and the back button's place.
SLayoutFile CreditsLayout() {
  SLayoutFile file;
  file.resources = {{"Texture", "Card", "DemoChecker", {}}};
  for (int n = 1; n <= 14; ++n) {
    SLayoutObjectRecord card = LayoutObject("Sprite2D", Page(n).c_str(), "Texture", "Card");
    // Cards are 0.5 square; every role reads "Cook", so only visibility tells the pages apart.
    card.width = card.height = 0.5f;
    SLayoutObjectRecord role = LayoutObject("Text", (Page(n) + "/role").c_str());
    role.text = "Cook";
    file.objects.push_back(card);
    file.objects.push_back(role);
  }
  SLayoutObjectRecord back = LayoutObject("Dummy", "root/back");
  back.width = back.height = 0.1f;
  file.objects.push_back(back);
  return file;
}

struct SCreditsScreen {
  SCreditsScreen() {
    // The document's Layout attribute names the layout added with it, and ButtonBack's Object is
    // the back Dummy.
    kit.AddScreen("Credits", CreditsLayout(),
                  "<Screen Layout='Credits'><GuiItem Name='ButtonBack' Type='Button' Object='root/back'/></Screen>");
    kit.Start();
    screen = std::make_unique<CCredits>();
    screen->Load("Credits", "Credits");
    screen->Show(true);
  }
  ~SCreditsScreen() { screen.reset(); }

  CLayout3DNode& Node() const { return *screen->GetScreen()->GetLayoutNode(); }
  Kestrom::SLayoutObject& Object(const std::string& name) const {
    return *screen->GetScreen()->GetLayoutData()->Find(name.c_str());
  }
  // The one page shown, 0 for none or more than one.
  int ShownPage() const {
    // Each role must share its card's visibility. The first visible page sets shown, and a second
    // one sets and keeps -1, which is reported as 0.
    int shown = 0;
    for (int n = 1; n <= 14; ++n) {
      const bool visible = Node().IsObjectVisible(uint32_t(Object(Page(n)).m_nIndex));
      EXPECT_EQ(Node().IsObjectVisible(uint32_t(Object(Page(n) + "/role").m_nIndex)), visible) << n;
      if (visible) shown = shown ? -1 : n;
    }
    return shown < 0 ? 0 : shown;
  }

  CMenuScreenKit kit;
  std::unique_ptr<CCredits> screen;
};

}  // namespace

TEST(CreditsGL, PagesTurnEveryThreeSecondsAndComeRound) {
  RunRenderEngine([] {
    SCreditsScreen s;
    EXPECT_TRUE(s.Node().m_bOverrideColor);
    EXPECT_EQ(s.ShownPage(), 1);
    // A page turns only once its time passes 3 s: exactly 3.0 keeps page 1 and another 0.01 turns
    // it. Thirty-one updates of 0.1 s (3.1 s) turn each later page, and the page after 14 is 1.
    s.screen->Update(3.0f);
    EXPECT_EQ(s.ShownPage(), 1) << "not yet past three seconds";
    s.screen->Update(0.01f);
    EXPECT_EQ(s.ShownPage(), 2);
    EXPECT_STREQ(s.screen->GetPageName(), "root/02");
    for (int page = 3; page <= 14; ++page) {
      for (int i = 0; i < 31; ++i) s.screen->Update(0.1f);
      EXPECT_EQ(s.ShownPage(), page);
    }
    for (int i = 0; i < 31; ++i) s.screen->Update(0.1f);
    EXPECT_EQ(s.ShownPage(), 1) << "after the last page";
    s.screen->Update(1.0f);
    // Restart goes back to page 1 with its time zeroed, wherever the pages stood.
    s.screen->Restart();
    EXPECT_EQ(s.ShownPage(), 1);
    EXPECT_EQ(s.screen->GetPageTime(), 0.0f);
  });
}

TEST(CreditsGL, APageFadesAndItsCardPulsesAsItArrives) {
  RunRenderEngine([] {
    const struct {
      float time, scale, alpha;
    } cases[] = {{1.0f / 16, 1.07f, -1}, {0.125f, 1.0f, -1}, {0.3f, 1.0f, -1},
                 {0.1f, -1, 0.5226f},    {0.193f, -1, 1.0f}, {2.95f, -1, 0.2617f}};
    for (const auto& c : cases) {
      SCreditsScreen s;
      s.screen->Update(c.time);
      if (c.scale > 0) {
        EXPECT_NEAR(s.Object("root/01").m_fScaleX, c.scale, 1e-4f) << c.time;
      }
      if (c.alpha >= 0) {
        EXPECT_NEAR(s.Node().m_fAlpha, c.alpha, 1e-4f) << c.time;
      }
    }
  });
}

TEST(CreditsGL, BackHidesTheScreen) {
  RunRenderEngine([] {
    SCreditsScreen s;
    // A press carrying ButtonBack's item id hides the screen.
    Kestrom::CIntEventArgs args(s.screen->GetScreen()->GetItemId("ButtonBack"));
    s.screen->HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
    EXPECT_FALSE(s.screen->IsVisible());
  });
}
