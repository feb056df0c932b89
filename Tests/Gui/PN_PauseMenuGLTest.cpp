/*
 * Tests CPauseMenu over a six-button column layout and over the demo content's pause screen.
 * SPauseScreen either registers that layout and document or loads the demo's resource list, layout
 * and buffer. It then adds the GUIPause scene group ahead of SystemInfo and loads and shows the
 * menu. Presses go through the kit's event system, and a CRecordingHandler records the events the
 * menu sends on. Requests takes the three one-shot flags in the order main menu, options, help.
 */
#include "Src/Gui/PN_PauseMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"
#include "Tests/Gui/ScreenEvents.h"

using namespace Pannato;

namespace {

// Other has an item but no pause action; the tests expect pressing it to do nothing.
const char* const kButtons[] = {"Resume", "MainMenu", "Restart", "Options", "Help", "Other"};

// The five buttons and one more in a column, each 0.2 high.
SLayoutFile PauseLayout() {
  SLayoutFile file;
  float y = 0.6f;
  for (const char* name : kButtons) {
    SLayoutObjectRecord button = LayoutObject("Dummy", (std::string("root/") + name).c_str());
    button.y = y, button.width = 0.6f, button.height = 0.2f;
    file.objects.push_back(button);
    // Example: buttons sit at y 0.6, 0.35, 0.1, -0.15, -0.4 and -0.65; a step of 0.25 leaves a
    // 0.05 gap between buttons 0.2 high.
    y -= 0.25f;
  }
  return file;
}

std::string PauseDocument() {
  std::string document = "<Screen Layout='PauseMenu'>";
  for (const char* name : kButtons)
    document += std::string("<GuiItem Name='") + name + "' Type='Button' Object='root/" + name + "'/>";
  return document + "</Screen>";
}

struct SPauseScreen {
  // The fixture's screen, or the one of the demo content.
  explicit SPauseScreen(bool demo = false) {
    // Only the hand-built screen is registered before Start; the demo's layout and buffer are
    // created after it.
    if (!demo) kit.AddScreen("PauseMenu", PauseLayout(), PauseDocument());
    kit.Start();
    if (demo) {
      TestSupport::LoadResourceList(kit.Resources(), "App/Configs/Gui_Resources.xml");
      kit.Create("<Layout2D Name='PauseMenu' FileName='App\\Gui\\PauseMenu'/>");
      kit.Create("<Buffer Name='PauseMenu' FileName='App\\Gui\\PauseMenu.xml'/>");
    }
    // Adds the menu's GUIPause scene group before Load, placed ahead of SystemInfo.
    kit.Scene().AddGroupBefore("GUIPause", "SystemInfo");
    menu = std::make_unique<CPauseMenu>();
    menu->Load();
    menu->Show(true);
  }
  ~SPauseScreen() { menu.reset(); }

  void Press(const char* name) {
    Kestrom::CIntEventArgs args(menu->GetScreen()->GetItemId(name));
    // The press goes through the kit's event system rather than straight to the menu, so the
    // handler records what the menu sends on.
    kit.m_Events.SendEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
  }
  std::vector<bool> Requests() {
    // Each Take call returns its flag and clears it, which the second Requests call per case
    // relies on.
    return {menu->TakeMainMenuRequest(), menu->TakeOptionsRequest(), menu->TakeHelpRequest()};
  }

  CMenuScreenKit kit;
  std::unique_ptr<CPauseMenu> menu;
};

}  // namespace

TEST(PauseMenuGL, ButtonsSendTheGameItsEventsOrRaiseRequests) {
  RunRenderEngine([] {
    SPauseScreen s;
    // Records only event types 0 and 1.
    CRecordingHandler game(s.kit.m_Events, {0, 1});
    const struct {
      const char* button;
      std::vector<int32_t> events;
      std::vector<bool> requests;  // main menu, options, help
    } cases[] = {
        {"Resume", {1}, {false, false, false}}, {"Restart", {0, 1}, {false, false, false}},
        {"MainMenu", {}, {true, false, false}}, {"Options", {}, {false, true, false}},
        {"Help", {}, {false, false, true}},     {"Other", {}, {false, false, false}},
    };
    for (const auto& c : cases) {
      game.m_Received.clear();
      s.Press(c.button);
      EXPECT_EQ(game.Types(), c.events) << c.button;
      for (const Kestrom::SEvent& event : game.m_Received) {
        EXPECT_EQ(event.m_nTargetId, 0) << "no one handler: all";
        EXPECT_EQ(event.m_nTargetMask, 0u);
        EXPECT_EQ(event.m_nSenderId, -1);
        EXPECT_EQ(event.m_pArgs, nullptr);
      }
      EXPECT_EQ(s.Requests(), c.requests) << c.button;
      EXPECT_EQ(s.Requests(), std::vector<bool>(3, false)) << c.button << ": a request is taken once";
    }
    // No press hides the menu itself.
    EXPECT_TRUE(s.menu->IsVisible()) << "the game hides the menu, not its buttons";
  });
}

TEST(PauseMenuGL, TakesOnlyPressesAndIsNotUpdatedWhileHidden) {
  RunRenderEngine([] {
    SPauseScreen s;
    // Only the pressed type is accepted; the shown type and type 1 are refused.
    EXPECT_TRUE(s.menu->AcceptsType(GUI_EVENT_PRESSED));
    EXPECT_FALSE(s.menu->AcceptsType(GUI_EVENT_SHOWN));
    EXPECT_FALSE(s.menu->AcceptsType(1));
    CRecordingHandler game(s.kit.m_Events, {1});
    const Kestrom::SLayoutObject& resume = *s.menu->GetScreen()->GetLayoutData()->Find("root/Resume");
    // Puts the pointer at Resume's centre so a main-button press lands on it.
    g_PointerPosition = {resume.m_fX, resume.m_fY, 0, 0};
    s.menu->Show(false);
    s.kit.SetMainButton(true);
    // While hidden, the update sends nothing even with the button held.
    s.menu->Update(0.1f);
    EXPECT_TRUE(game.m_Received.empty());
    s.kit.SetMainButton(false);
    s.menu->Show(true);
    // One update with the button up before it goes down, so the held button reads as a fresh
    // click.
    s.menu->Update(0.1f);
    s.kit.SetMainButton(true);
    s.menu->Update(0.1f);
    EXPECT_EQ(game.Types(), std::vector<int32_t>{1}) << "a click on Resume";
    s.kit.SetMainButton(false);
  });
}

TEST(PauseMenuGL, TheDemoScreenHasItsFiveButtons) {
  RunRenderEngine([] {
    SPauseScreen s(true);
    CRecordingHandler game(s.kit.m_Events, {0, 1});
    for (const char* button : {"Resume", "MainMenu", "Restart", "Options", "Help"}) s.Press(button);
    // Five presses give 1 from Resume and 0 then 1 from Restart; the other three set all three
    // flags.
    EXPECT_EQ(game.Types(), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(s.Requests(), std::vector<bool>(3, true));
  });
}
