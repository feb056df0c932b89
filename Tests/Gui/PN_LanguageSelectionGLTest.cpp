#include "Src/Gui/PN_LanguageSelection.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksEventArgs.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Support/RenderEngine.h"
#include "Tests/Gui/MenuScreenKit.h"

using namespace Pannato;

namespace {

// The seven buttons with an area before them and another among them.
SLayoutFile LanguageLayout() {
  SLayoutFile file;
  for (const char* place :
       {"root/title", "root/en", "root/fr", "root/gap", "root/it", "root/es", "root/de", "root/nl", "root/ru"}) {
    SLayoutObjectRecord dummy = LayoutObject("Dummy", place);
    dummy.width = dummy.height = 0.1f;
    file.objects.push_back(dummy);
  }
  return file;
}

// Only English and German, as a document of fewer languages offers.
const char* const kTwoLanguagesDocument =
    "<Screen Layout='TwoLanguages'><GuiItem Name='EN' Type='Button' Object='root/en'/>"
    "<GuiItem Name='DE' Type='Button' Object='root/de'/></Screen>";

const char* const kLanguageDocument =
    "<Screen Layout='LanguageSelection'><GuiItem Name='Title' Type='Area' Object='root/title'/>"
    "<GuiItem Name='EN' Type='Button' Object='root/en'/><GuiItem Name='FR' Type='Button' Object='root/fr'/>"
    "<GuiItem Name='Gap' Type='Area' Object='root/gap'/><GuiItem Name='IT' Type='Button' Object='root/it'/>"
    "<GuiItem Name='ES' Type='Button' Object='root/es'/><GuiItem Name='DE' Type='Button' Object='root/de'/>"
    "<GuiItem Name='NL' Type='Button' Object='root/nl'/><GuiItem Name='RU' Type='Button' Object='root/ru'/></Screen>";

}  // namespace

TEST(LanguageSelectionGL, EachButtonChoosesItsLanguageAndOtherItemsNothing) {
  RunRenderEngine([] {
    CMenuScreenKit kit;
    kit.AddScreen("LanguageSelection", LanguageLayout(), kLanguageDocument);
    kit.AddScreen("TwoLanguages", LanguageLayout(), kTwoLanguagesDocument);
    kit.Start();
    CLanguageSelection screen;
    screen.Load("LanguageSelection", "LanguageSelection");
    const auto press = [&](const char* item) {
      screen.ClearChoice();
      Kestrom::CIntEventArgs args(screen.GetScreen()->GetItemId(item));
      screen.HandleEvent({0, 0, -1, GUI_EVENT_PRESSED, &args});
    };
    const struct {
      const char* item;
      int32_t language;
    } buttons[] = {{"EN", 0}, {"FR", 3}, {"IT", 7}, {"ES", 5}, {"DE", 2}, {"NL", 8}, {"RU", 9}};
    for (const auto& button : buttons) {
      press(button.item);
      EXPECT_TRUE(screen.IsLanguageChosen()) << button.item;
      EXPECT_EQ(screen.GetChosenLanguage(), button.language) << button.item;
    }
    for (const char* other : {"Title", "Gap"}) {
      press(other);
      EXPECT_FALSE(screen.IsLanguageChosen()) << other;
      EXPECT_EQ(screen.GetChosenLanguage(), ILanguageSelection::kNoLanguage) << other;
    }
    // A document without the other languages' buttons still chooses by the buttons it has.
    screen.Load("TwoLanguages", "TwoLanguages");
    press("DE");
    EXPECT_EQ(screen.GetChosenLanguage(), 2);
    press("EN");
    EXPECT_EQ(screen.GetChosenLanguage(), 0);
  });
}
