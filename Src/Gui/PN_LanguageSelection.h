#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_Screens.h"

namespace Pannato {

// A button for each language that has one (kGameLanguages), in its own name; a press chooses
// that language's engine index for its owner to switch to. Any other item chooses nothing, and
// a language whose button the document lacks is not offered.
class CLanguageSelection : public CGenericMenu, public ILanguageSelection {
 public:
  void Load(const char* document, const char* group) override { CGenericMenu::Load(document, group); }
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void Update(float step) override { CGenericMenu::Update(step); }
  int HandleEvent(const Kestrom::SEvent& event) override;
  // No language chosen, index 0.
  void ClearChoice() override;

  bool IsLanguageChosen() const { return m_bChosen; }
  // kNoLanguage while none is chosen.
  int32_t GetChosenLanguage() const override { return m_bChosen ? m_nLanguage : kNoLanguage; }

 private:
  bool m_bChosen = false;
  int32_t m_nLanguage = 0;
};

}  // namespace Pannato
