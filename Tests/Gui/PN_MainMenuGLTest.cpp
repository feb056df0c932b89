// The main menu over the demo's "MainMenu" layout and document: its buttons clicked where
// they lie, and the profile card under the pointer.
#include "Src/Gui/PN_MainMenu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ksLanguages.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

struct SMainMenuScreen {
  SMainMenuScreen() {
    kit.Start();
    Kestrom::CResourcesXMLLoader loader(&kit.Resources());
    loader.LoadFile("App/Configs/Menu_Resources.xml");
    loader.CreateResources(nullptr);
    kit.Scene().AddGroupBefore("MainMenu", "SystemInfo");
    menu = std::make_unique<CMainMenu>();
    menu->Load();
    menu->Show(true);
  }
  ~SMainMenuScreen() { menu.reset(); }

  const Kestrom::SLayoutObject& Object(const char* item) const { return *menu->GetScreen()->FindItem(item)->m_pObject; }
  void PointAt(const char* item) {
    const Kestrom::SLayoutObject& object = Object(item);
    g_PointerPosition = {object.m_fX, object.m_fY, 0, 0};
  }
  // Pressed and let go over the item, a frame each.
  void Click(const char* item) {
    PointAt(item);
    kit.SetMainButton(true);
    menu->Update(0.02f);
    kit.SetMainButton(false);
    menu->Update(0.02f);
  }

  CMenuScreenKit kit;
  std::unique_ptr<CMainMenu> menu;
};

}  // namespace

TEST(MainMenuGL, EachButtonRaisesItsOwnRequestAlone) {
  RunRenderEngine([] {
    SMainMenuScreen s;
    const struct {
      const char* button;
      CMainMenu::ERequest request;
    } kCases[] = {{"ButtonPlay", CMainMenu::PLAY},       {"ButtonOptions", CMainMenu::OPTIONS},
                  {"ButtonProfile", CMainMenu::PROFILE}, {"ButtonAchievements", CMainMenu::ACHIEVEMENTS},
                  {"ButtonHelp", CMainMenu::HELP},       {"ButtonCredits", CMainMenu::CREDITS},
                  {"ButtonExit", CMainMenu::EXIT}};
    for (const auto& c : kCases) {
      s.menu->ClearRequests();
      s.Click(c.button);
      for (int32_t request = 0; request < CMainMenu::kRequestCount; ++request) {
        EXPECT_EQ(s.menu->IsRequested(CMainMenu::ERequest(request)), request == c.request)
            << c.button << " request " << request;
      }
    }
  });
}

TEST(MainMenuGL, TheProfileCardGrowsWhileHovered) {
  RunRenderEngine([] {
    SMainMenuScreen s;
    const Kestrom::SLayoutObject& card = s.Object("ButtonProfile");
    s.PointAt("ButtonProfile");
    s.menu->Update(0.02f);
    EXPECT_FLOAT_EQ(card.m_fScaleX, 1.05f);
    EXPECT_FLOAT_EQ(card.m_fScaleY, 1.05f);
    g_PointerPosition = {5.0f, 5.0f, 0, 0};
    s.menu->Update(0.02f);
    EXPECT_FLOAT_EQ(card.m_fScaleX, 1.0f);
    EXPECT_FLOAT_EQ(card.m_fScaleY, 1.0f);
  });
}

// The player's name keeps between the card's ends as a slot's name keeps between its
// button's, a name of nine of the widest letters of each alphabet among them.
TEST(MainMenuGL, ThePlayersNameKeepsBetweenTheCardsEnds) {
  RunRenderEngine([] {
    SMainMenuScreen s;
    // The menu's camera, as the menu state sets it.
    CViewCamera& camera = *GetCurrentCamera();
    camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    camera.SetNearFar(0.01f, 1000.0f);
    const Kestrom::SLayoutObject& card = s.Object("ButtonProfile");
    const float inset = (card.m_fWidth - card.m_fHeight) / 2;
    const CTextObjectNode& name = *dynamic_cast<CGuiLabel&>(*s.menu->GetScreen()->FindItem("PlayerName")).GetTextNode();
    for (const char* typed : {"ADA", "WWWWWWWWW", "MMMMMMMMM", "ЩЩЩЩЩЩЩЩЩ", "ЖЖЖЖЖЖЖЖЖ", "ЮЮЮЮЮЮЮЮЮ"}) {
      std::snprintf(s.kit.m_Profile.m_szName, sizeof(s.kit.m_Profile.m_szName), "%s", typed);
      s.menu->ShowPlayerName();
      Vector4 box;
      ASSERT_TRUE(name.GetWorldBox(box)) << typed;
      EXPECT_GE(box.x, card.m_fX - inset - 1e-3f) << typed;
      EXPECT_LE(box.z, card.m_fX + inset + 1e-3f) << typed;
    }
  });
}

// Every language shows its own title alone, also loaded after another language's, each title
// an object of the demo's layout.
TEST(MainMenuGL, EachLanguageShowsItsTitleAlone) {
  RunRenderEngine([] {
    SMainMenuScreen s;
    const int32_t saved = g_nLanguageIndex;
    for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
      g_nLanguageIndex = language;
      s.menu->Load();
      const Kestrom::CLayout2D& layout = *s.menu->GetScreen()->GetLayoutData();
      const std::string title = CMainMenu::TitleObjectName(language).text;
      for (const char* code : Kestrom::kPictureCodes) {
        const std::string object = std::string("root/background/") + code + "title";
        const Kestrom::SLayoutObject* found = layout.Find(object.c_str());
        ASSERT_NE(found, nullptr) << object;
        EXPECT_EQ(found->m_bVisible, object == title) << Kestrom::kLanguages[language].m_szCode << " " << object;
      }
    }
    g_nLanguageIndex = saved;
  });
}
