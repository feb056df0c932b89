#include "Src/Gui/PN_Screens.h"

#include "Framework/App/ksRenderModule.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Src/Gui/PN_PauseMenu.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Src/Gui/PN_UpgradeMenu.h"

namespace Pannato {

namespace {

// Stand-ins for the screens that are not there yet: they never show.

template <class TPanel>
class CStandInPanel : public TPanel {
 public:
  void Load(const char*, const char*) override {}
  void Show(bool) override {}
  void Update(float) override {}
  bool IsVisible() const override { return false; }
};

class CStandInLevelSelection : public CStandInPanel<ILevelSelection> {
 public:
  void Refresh() override {}
  int32_t TakeChosenLevel() override { return kNoLevel; }
};

class CStandInOptions : public CStandInPanel<IOptions> {
 public:
  void ReadSettings() override {}
  void SetButtonHeld(uint8_t) override {}
  bool TakeOkRequest() override { return false; }
};

class CStandInHelp : public CStandInPanel<IHelp> {
 public:
  bool TakeOkRequest() override { return false; }
};

class CStandInLanguageSelection : public CStandInPanel<ILanguageSelection> {
 public:
  int32_t GetChosenLanguage() const override { return kNoLanguage; }
  void ClearChoice() override {}
};

class CStandInAchievements : public IAchievements {
 public:
  void Load() override {}
  void RefreshProgress() override {}
  void Show(bool) override {}
  void Update(float) override {}
  bool TakeOkRequest() override { return false; }
};

class CStandInCredits : public CStandInPanel<ICredits> {
 public:
  void Restart() override {}
};

class CStandInComics : public IComics {
 public:
  void CreateNode() override {}
  void Load(int32_t) override {}
  void Unload() override {}
  void Play() override {}
  void Start() override {}
  void ApplyCharacterTexture(int32_t) override {}
  void Update(float) override {}
  void PollSkip() override {}
  bool IsPlaying() const override { return false; }
};

class CProgramScreens : public IScreenFactory {
 public:
  std::unique_ptr<ILevelStatistics> CreateLevelStatistics() override {
    return std::make_unique<CLevelStatistics>();
  }
  std::unique_ptr<IUpgradeMenu> CreateUpgradeMenu() override { return std::make_unique<CUpgradeMenu>(); }
  std::unique_ptr<IPauseMenu> CreatePauseMenu() override { return std::make_unique<CPauseMenu>(); }
  std::unique_ptr<ITutorial> CreateTutorial() override {
    return std::make_unique<CTutorial>(Kestrom::GetSceneManager());
  }
  std::unique_ptr<ILevelSelection> CreateLevelSelection() override {
    return std::make_unique<CStandInLevelSelection>();
  }
  std::unique_ptr<IOptions> CreateOptions() override { return std::make_unique<CStandInOptions>(); }
  std::unique_ptr<IHelp> CreateHelp() override { return std::make_unique<CStandInHelp>(); }
  std::unique_ptr<IComics> CreateComics() override { return std::make_unique<CStandInComics>(); }
  std::unique_ptr<ILanguageSelection> CreateLanguageSelection() override {
    return std::make_unique<CStandInLanguageSelection>();
  }
  std::unique_ptr<IAchievements> CreateAchievements() override { return std::make_unique<CStandInAchievements>(); }
  std::unique_ptr<ICredits> CreateCredits() override { return std::make_unique<CStandInCredits>(); }
};

}  // namespace

IScreenFactory& GetProgramScreens() {
  static CProgramScreens screens;
  return screens;
}

}  // namespace Pannato
