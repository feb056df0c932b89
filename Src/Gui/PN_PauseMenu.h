#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Screens.h"

namespace Pannato {

// The game's pause screen over the kitchen, from the GUI document "PauseMenu" in the scene
// group "GUIPause". "Resume" and "Restart" tell the game through events to every handler
// (type 1, the pause toggle; type 0 then 1, restart and resume); "MainMenu", "Options" and
// "Help" raise requests the game takes. Main thread only.
class CPauseMenu : public CGenericMenu, public IPauseMenu {
 public:
  static constexpr int32_t kRestartEvent = 0, kPauseToggleEvent = 1;

  void Load() override { LoadScreen("PauseMenu", "GUIPause", nullptr); }
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  void Update(float step) override { CGenericMenu::Update(step); }
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  bool AcceptsType(int32_t type) override { return type == GUI_EVENT_PRESSED; }
  int HandleEvent(const Kestrom::SEvent& event) override;

  bool TakeMainMenuRequest() override { return TakeRequest(m_bMainMenu); }
  bool TakeOptionsRequest() override { return TakeRequest(m_bOptions); }
  bool TakeHelpRequest() override { return TakeRequest(m_bHelp); }

 private:
  bool m_bMainMenu = false, m_bOptions = false, m_bHelp = false;
};

}  // namespace Pannato
