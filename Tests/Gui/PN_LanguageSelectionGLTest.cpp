/*
 * Builds a language-selection screen from a generated layout and document, presses its items with
 * pressed GUI events and checks which language each press chooses. ButtonRows decides both the
 * layout's object paths and the document's buttons, so the two always name the same objects. A
 * second, two-button document shows that the choice follows whatever buttons a document has.
 */
#include "Src/Gui/PN_LanguageSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ksLanguages.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Languages.h"
#include "Support/LanguageRows.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

// The rows with a button, in the document from the last to the first.
std::vector<int32_t> ButtonRows() {
  std::vector<int32_t> rows;
  // Runs from the last language index down to 0, so the highest index comes first; languages whose
  // button name is null are skipped.
  for (int32_t language = Kestrom::kLanguageCount - 1; language >= 0; --language) {
    if (kGameLanguages[language].m_szButton) rows.push_back(language);
  }
  return rows;
}

std::string ButtonPlace(int32_t language) {
  // Both the layout and the document build their paths through this, so each button's Object
  // matches a layout object name.
  return "root/" + Kestrom::SpellPictureCode(kGameLanguages[language].m_szButton, Kestrom::ESpelling::kSmall);
}

// The buttons with an area before them and another among them.
SLayoutFile LanguageLayout() {
  std::vector<std::string> places = {"root/title", "root/gap"};
  for (int32_t language : ButtonRows()) places.push_back(ButtonPlace(language));
  SLayoutFile file;
  for (const std::string& place : places) {
    SLayoutObjectRecord dummy = LayoutObject("Dummy", place.c_str());
    // Every object, title, gap and buttons alike, is a 0.1 square Dummy.
    dummy.width = dummy.height = 0.1f;
    file.objects.push_back(dummy);
  }
  return file;
}

std::string LanguageDocument() {
  std::string document = "<Screen Layout='LanguageSelection'><GuiItem Name='Title' Type='Area' Object='root/title'/>";
  for (int32_t language : ButtonRows()) {
    document += std::string("<GuiItem Name='") + kGameLanguages[language].m_szButton + "' Type='Button' Object='" +
                ButtonPlace(language) + "'/>";
    // The gap area goes right after the first button, so an area sits among the buttons and not
    // only before them.
    if (language == ButtonRows().front()) document += "<GuiItem Name='Gap' Type='Area' Object='root/gap'/>";
  }
  return document + "</Screen>";
}

// Only English and German, as a document of fewer languages offers.
const char* const kTwoLanguagesDocument =
    "<Screen Layout='TwoLanguages'><GuiItem Name='EN' Type='Button' Object='root/en'/>"
    "<GuiItem Name='DE' Type='Button' Object='root/de'/></Screen>";

}  // namespace

TEST(LanguageSelectionGL, EachButtonChoosesItsLanguageAndOtherItemsNothing) {
  RunRenderEngine([] {
    CMenuScreenKit kit;
    kit.AddScreen("LanguageSelection", LanguageLayout(), LanguageDocument());
    kit.AddScreen("TwoLanguages", LanguageLayout(), kTwoLanguagesDocument);
    kit.Start();
    CLanguageSelection screen;
    screen.Load("LanguageSelection", "LanguageSelection");
    const auto press = [&](const char* item) {
      // Each press first clears the previous choice, so a press that chooses nothing reads as no
      // choice rather than the last one.
      screen.ClearChoice();
      Kestrom::CIntEventArgs args(screen.GetScreen()->GetItemId(item));
      screen.HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
    };
    for (int32_t language : ButtonRows()) {
      const char* button = kGameLanguages[language].m_szButton;
      press(button);
      EXPECT_TRUE(screen.IsLanguageChosen()) << button;
      EXPECT_EQ(screen.GetChosenLanguage(), language) << button;
    }
    // Pressing an area item chooses nothing: no language is chosen and the index is kNoLanguage.
    for (const char* other : {"Title", "Gap"}) {
      press(other);
      EXPECT_FALSE(screen.IsLanguageChosen()) << other;
      EXPECT_EQ(screen.GetChosenLanguage(), ILanguageSelection::kNoLanguage) << other;
    }
    // A document without the other languages' buttons still chooses by the buttons it has.
    screen.Load("TwoLanguages", "TwoLanguages");
    // After loading the two-button screen, the buttons DE and EN map to the indices of "de" and
    // "en".
    press("DE");
    EXPECT_EQ(screen.GetChosenLanguage(), LanguageIndexOf("de"));
    press("EN");
    EXPECT_EQ(screen.GetChosenLanguage(), LanguageIndexOf("en"));
  });
}
