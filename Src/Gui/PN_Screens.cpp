/*
 * Supplies the program's real screens through IScreenFactory. Each Create call makes a new object
 * of the concrete screen class and passes ownership to the caller. GetProgramScreens hands out one
 * factory, made on its first call.
 */
#include "Src/Gui/PN_Screens.h"

#include "Framework/App/ksRenderModule.h"
#include "Src/Gui/PN_Achievements.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_Credits.h"
#include "Src/Gui/PN_Help.h"
#include "Src/Gui/PN_LanguageSelection.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Src/Gui/PN_Options.h"
#include "Src/Gui/PN_PauseMenu.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Src/Gui/PN_UpgradeMenu.h"

namespace Pannato {

namespace {

class CProgramScreens : public IScreenFactory {
 public:
  std::unique_ptr<ILevelStatistics> CreateLevelStatistics() override { return std::make_unique<CLevelStatistics>(); }
  std::unique_ptr<IUpgradeMenu> CreateUpgradeMenu() override { return std::make_unique<CUpgradeMenu>(); }
  std::unique_ptr<IPauseMenu> CreatePauseMenu() override { return std::make_unique<CPauseMenu>(); }
  std::unique_ptr<ITutorial> CreateTutorial() override {
    // The only screen built with an argument: the engine's scene manager, read at the moment the
    // tutorial is created.
    return std::make_unique<CTutorial>(Kestrom::GetSceneManager());
  }
  std::unique_ptr<ILevelSelection> CreateLevelSelection() override { return std::make_unique<CLevelSelection>(); }
  std::unique_ptr<IOptions> CreateOptions() override { return std::make_unique<COptions>(); }
  std::unique_ptr<IHelp> CreateHelp() override { return std::make_unique<CHelp>(); }
  std::unique_ptr<IComics> CreateComics() override { return std::make_unique<CComics>(); }
  std::unique_ptr<ILanguageSelection> CreateLanguageSelection() override {
    return std::make_unique<CLanguageSelection>();
  }
  std::unique_ptr<IAchievements> CreateAchievements() override { return std::make_unique<CAchievements>(); }
  std::unique_ptr<ICredits> CreateCredits() override { return std::make_unique<CCredits>(); }
};

}  // namespace

IScreenFactory& GetProgramScreens() {
  // A function-local static, built on the first call; every later call returns that same object.
  static CProgramScreens screens;
  return screens;
}

}  // namespace Pannato
