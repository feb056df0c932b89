#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"

namespace Pannato {

// Seven buttons, each a language in its own name; a press chooses the engine's language
// index for its owner to switch to.
class CLanguageSelection : public CGenericMenu {
 public:
  // The document "LanguageSelection" into its group.
  void Load();
  int HandleEvent(const Kestrom::SEvent& event) override;
  void ClearChoice() { m_bChosen = false; }

  bool IsLanguageChosen() const { return m_bChosen; }
  int32_t GetChosenLanguage() const { return m_nLanguage; }
  void ClearChosenLanguage() { m_nLanguage = 0; }

 private:
  bool m_bChosen = false;
  int32_t m_nLanguage = 0;
};

}  // namespace Pannato
