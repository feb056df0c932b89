#include "Src/Gui/PN_Screens.h"

#include "Src/Gui/PN_Achievements.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_Credits.h"
#include "Src/Gui/PN_Help.h"
#include "Src/Gui/PN_LanguageSelection.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Src/Gui/PN_Options.h"
#include "Src/Gui/PN_PauseMenu.h"

namespace Pannato {

namespace {

// Stand-ins for the screens that are not there yet: they never show.

class CStandInUpgradeMenu : public IUpgradeMenu {
 public:
  void CreateTextBubble() override {}
  void Load(int32_t) override {}
  void Refresh() override {}
  void Show(bool) override {}
  void Update(float) override {}
  bool IsVisible() const override { return false; }
  void StopTooltip() override {}
};

class CStandInTutorial : public ITutorial {
 public:
  void CreateArrow() override {}
  void SetManagers(CCookingManager*, CCustomerManager*) override {}
  void CheckHints() override {}
  void Update(float, float) override {}
  void PreRender() override {}
  void Stop() override {}
  bool IsRunning() const override { return false; }
  bool HoldsClock() const override { return false; }
};

class CProgramScreens : public IScreenFactory {
 public:
  std::unique_ptr<ILevelStatistics> CreateLevelStatistics() override {
    return std::make_unique<CLevelStatistics>();
  }
  std::unique_ptr<IUpgradeMenu> CreateUpgradeMenu() override { return std::make_unique<CStandInUpgradeMenu>(); }
  std::unique_ptr<IPauseMenu> CreatePauseMenu() override { return std::make_unique<CPauseMenu>(); }
  std::unique_ptr<ITutorial> CreateTutorial() override { return std::make_unique<CStandInTutorial>(); }
  std::unique_ptr<ILevelSelection> CreateLevelSelection() override {
    return std::make_unique<CLevelSelection>();
  }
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
  static CProgramScreens screens;
  return screens;
}

}  // namespace Pannato
