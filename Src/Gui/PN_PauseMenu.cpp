/*
 * Turns a pressed pause-menu item into events sent to every handler, or into a request flag the
 * game takes later. A press never stops the event from reaching other handlers.
 */
#include "Src/Gui/PN_PauseMenu.h"

#include "Src/Gui/PN_BroadcastEvent.h"
#include "Src/Gui/PN_GuiScreen.h"

namespace Pannato {

int CPauseMenu::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t pressed = PressedItemId(event);
  if (!m_pScreen || pressed < 0) return kKeepDelivering;
  if (pressed == ItemId("Resume")) {
    SendToAllHandlers(kPauseToggleEvent);
  } else if (pressed == ItemId("Restart")) {
    SendToAllHandlers(kRestartEvent);
    // Restart is followed by the pause toggle, so the restarted game is also unpaused.
    SendToAllHandlers(kPauseToggleEvent);
  } else if (pressed == ItemId("MainMenu")) {
    m_bMainMenu = true;
  } else if (pressed == ItemId("Options")) {
    m_bOptions = true;
  } else if (pressed == ItemId("Help")) {
    m_bHelp = true;
  }
  return kKeepDelivering;
}

}  // namespace Pannato
