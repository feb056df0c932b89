/*
 * Turns a button press into a chosen engine language index, kept until ClearChoice; every event is
 * passed on to later handlers.
 */
#include "Src/Gui/PN_LanguageSelection.h"

#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Languages.h"

namespace Pannato {

void CLanguageSelection::ClearChoice() {
  m_bChosen = false;
  m_nLanguage = 0;
}

int CLanguageSelection::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t id = PressedItemId(event);
  // Other events, or no screen yet, leave the choice as it was.
  if (id < 0 || !m_pScreen) return kKeepDelivering;
  for (int32_t language = 0; language < Kestrom::kLanguageCount; ++language) {
    const char* button = kGameLanguages[language].m_szButton;
    // A document without a language's button does not offer that language.
    const IGuiItem* item = button ? m_pScreen->FindItem(button) : nullptr;
    // Buttons are looked up by name on every press, so the current document decides which ids
    // count.
    if (!item || item->m_nId != id) continue;
    m_nLanguage = language;
    m_bChosen = true;
  }
  return kKeepDelivering;
}

}  // namespace Pannato
