#pragma once

// The menu's screens for tests of the menu state: fakes that the test drives and that note
// their deletion by name, beside the game's recording fakes (whose level selection and comics
// the menu shares).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Src/Gui/PN_Screens.h"
#include "Tests/Game/GameKit.h"

// A panel that loads nothing and shows while it is told to.
template <class TPanel>
class CFakePanel : public TPanel {
 public:
  void Load(const char*, const char*) override { ++m_nLoads; }
  void Show(bool visible) override { m_bVisible = visible; }
  void Update(float) override {}
  bool IsVisible() const override { return m_bVisible; }

  int m_nLoads = 0;
  bool m_bVisible = false;
};

// Reports the language the test sets while it is shown; ClearChoice forgets it.
class CFakeLanguageSelection : public CFakePanel<Pannato::ILanguageSelection> {
 public:
  int32_t GetChosenLanguage() const override { return m_bVisible ? m_nChoice : kNoLanguage; }
  void ClearChoice() override { m_nChoice = kNoLanguage; }

  int32_t m_nChoice = kNoLanguage;
};

// Answers its OK once when the test set it.
template <class TPanel>
class CFakeOkPanel : public CFakePanel<TPanel> {
 public:
  bool TakeOkRequest() override { return std::exchange(m_bOk, false); }

  bool m_bOk = false;
};

class CFakeOptions : public CFakeOkPanel<Pannato::IOptions> {
 public:
  void ReadSettings() override {}
  void SetButtonHeld(uint8_t) override {}
};

using CFakeHelp = CFakeOkPanel<Pannato::IHelp>;

class CFakeCredits : public CFakePanel<Pannato::ICredits> {
 public:
  void Restart() override {}
};

class CFakeAchievements : public Pannato::IAchievements {
 public:
  void Load() override { ++m_nLoads; }
  void RefreshProgress() override {}
  void Show(bool visible) override { m_bVisible = visible; }
  void Update(float) override {}
  bool TakeOkRequest() override { return std::exchange(m_bOk, false); }

  int m_nLoads = 0;
  bool m_bVisible = false;
  bool m_bOk = false;
};

// Calls the test's note with its name as it is deleted.
template <class TFake>
class CNotedDeletion : public TFake {
 public:
  template <class... TArgs>
  CNotedDeletion(const std::function<void(const char*)>& note, const char* name, TArgs&... args)
      : TFake(args...), m_Note(note), m_szName(name) {}
  ~CNotedDeletion() override {
    if (m_Note) m_Note(m_szName);
  }

 private:
  const std::function<void(const char*)>& m_Note;
  const char* m_szName;
};

// The game's recording screens, and for the menu's own: its language selection and comics
// always fakes, its other five fakes too unless the test asks for the program's. Each fake
// of the menu's notes its deletion.
class CRecordingMenuScreens : public CRecordingScreens {
 public:
  std::unique_ptr<Pannato::ILevelSelection> CreateLevelSelection() override {
    return m_bProgramPanels ? Program().CreateLevelSelection() : Keep(m_pSelection, "level selection", m_Log);
  }
  std::unique_ptr<Pannato::IOptions> CreateOptions() override {
    return m_bProgramPanels ? Program().CreateOptions() : Keep(m_pOptions, "options");
  }
  std::unique_ptr<Pannato::IHelp> CreateHelp() override {
    return m_bProgramPanels ? Program().CreateHelp() : Keep(m_pHelp, "help");
  }
  std::unique_ptr<Pannato::IComics> CreateComics() override { return Keep(m_pComics, "comics", m_Log); }
  std::unique_ptr<Pannato::ILanguageSelection> CreateLanguageSelection() override {
    return Keep(m_pLanguage, "language selection");
  }
  std::unique_ptr<Pannato::IAchievements> CreateAchievements() override {
    return m_bProgramPanels ? Program().CreateAchievements() : Keep(m_pAchievements, "achievements");
  }
  std::unique_ptr<Pannato::ICredits> CreateCredits() override {
    return m_bProgramPanels ? Program().CreateCredits() : Keep(m_pCredits, "credits");
  }

  bool m_bProgramPanels = false;
  // Called with the name of each fake as it is deleted.
  std::function<void(const char*)> m_OnDeleted;
  CFakeOptions* m_pOptions = nullptr;
  CFakeHelp* m_pHelp = nullptr;
  CFakeLanguageSelection* m_pLanguage = nullptr;
  CFakeAchievements* m_pAchievements = nullptr;
  CFakeCredits* m_pCredits = nullptr;

 private:
  template <class TFake, class... TArgs>
  std::unique_ptr<TFake> Keep(TFake*& slot, const char* name, TArgs&... args) {
    auto fake = std::make_unique<CNotedDeletion<TFake>>(m_OnDeleted, name, args...);
    slot = fake.get();
    return fake;
  }
};
