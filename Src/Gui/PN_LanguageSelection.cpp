#include "Src/Gui/PN_LanguageSelection.h"

#include "Src/Gui/PN_ItemPress.h"

namespace Pannato {

namespace {

// The buttons in document order, with the engine's index of each language.
struct SLanguageButton {
  const char* item;
  int32_t language;
};
const SLanguageButton kButtons[] = {{"EN", 0}, {"FR", 3}, {"IT", 7}, {"ES", 5}, {"DE", 2}, {"NL", 8}, {"RU", 9}};

}  // namespace

void CLanguageSelection::ClearChoice() {
  m_bChosen = false;
  m_nLanguage = 0;
}

int CLanguageSelection::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t id = PressedItemId(event);
  if (id < 0 || !m_pScreen || id < ItemId("EN") || id > ItemId("RU")) return kKeepDelivering;
  for (const SLanguageButton& button : kButtons) {
    if (id != ItemId(button.item)) continue;
    m_nLanguage = button.language;
    m_bChosen = true;
  }
  return kKeepDelivering;
}

}  // namespace Pannato
