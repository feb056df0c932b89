#pragma once

// The "Game" state in the real program over the demo content: the application set up as the
// main function does (with the given screens), a save whose profile 0 is in use, the stepped
// clock, and "Game" entered with its configuration from the first frame. A step function runs
// at the start of every later frame (before the frame's updates) until it answers false.
// Also recording fakes of the screens, which the tests open and close themselves.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksAS_Start.h"
#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Platform/Window/SDLWindow.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_GameStateConfig.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SaveWriter.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_Screens.h"
#include "Support/EngineFixture.h"
#include "Support/RenderEngine.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SdlEvents.h"
#include "Support/TempFolder.h"

// The program's folders for a run: a fresh save in a folder of its own.
struct SGameFolders {
  CWorkingFolder m_Restore{std::filesystem::current_path().string()};
  CTempFolder m_Data;
  CScopedEnvironment m_AppData{"APPDATA", m_Data.GetPath().c_str()};
};

// Counts the saves the game asks for, in place of the data saver's writer.
class CCountingWriter : public Pannato::ISaveWriter {
 public:
  void WriteSave() override { ++m_nWrites; }
  int m_nWrites = 0;
};

// An effect sound that plays for a set length of the time the test gives it, counting what
// it is asked; the sound player's worker asks it too, from its own thread.
class CProbeSound : public ISoundOGG {
 public:
  explicit CProbeSound(float length = 0.2f) : m_fLength(length) {}
  void Play(bool) override {
    ++m_nPlays;
    m_fStart = m_fNow.load();
  }
  void Stop() override { m_fStart = -1000.0f; }
  void Update() override {}
  void Pause() override { ++m_nPauses; }
  void Resume() override { ++m_nResumes; }
  void SetVolume(float volume) override { m_fVolume = volume; }
  float GetVolume() override { return m_fVolume; }
  bool IsPlaying() override { return m_fNow - m_fStart < m_fLength; }
  bool IsPaused() override { return false; }
  void AddListener(const SoundListenerHandle&) override {}

  const float m_fLength;
  std::atomic<float> m_fNow{0.0f};
  std::atomic<float> m_fStart{-1000.0f};
  std::atomic<int> m_nPlays{0}, m_nPauses{0}, m_nResumes{0};
  std::atomic<float> m_fVolume{1.0f};
};

// What each fake was asked, in order, as one log the test reads.
using CCallLog = std::vector<std::string>;

class CFakeStatistics : public Pannato::ILevelStatistics {
 public:
  explicit CFakeStatistics(CCallLog& log) : m_Log(log) {}
  void Load() override {}
  void SetRatio(float ratio) override { m_fRatio = ratio; }
  void SetDayMoney(float) override {}
  void Show(int32_t level) override {
    m_Log.push_back("statistics " + std::to_string(level));
    m_nLevel = level;
    m_bVisible = true;
  }
  void Update(float) override {}
  void SetVisible(bool visible) override { m_bVisible = visible; }
  bool IsVisible() const override { return m_bVisible; }
  void ResetAnimationTime() override {}

  CCallLog& m_Log;
  float m_fRatio = -1.0f;
  int32_t m_nLevel = -1;
  bool m_bVisible = false;
};

class CFakeUpgradeMenu : public Pannato::IUpgradeMenu {
 public:
  explicit CFakeUpgradeMenu(CCallLog& log) : m_Log(log) {}
  void CreateTextBubble() override {}
  void Load(int32_t environment) override { m_Log.push_back("shop load " + std::to_string(environment)); }
  void Refresh() override {}
  void Show(bool visible) override {
    if (visible) m_Log.push_back("shop");
    m_bVisible = visible;
  }
  void Update(float) override {}
  bool IsVisible() const override { return m_bVisible; }
  void StopTooltip() override {}

  CCallLog& m_Log;
  bool m_bVisible = false;
};

class CFakePauseMenu : public Pannato::IPauseMenu {
 public:
  void Load() override {}
  void Show(bool visible) override { m_bVisible = visible; }
  void Update(float) override { ++m_nUpdates; }
  bool IsVisible() const override { return m_bVisible; }
  bool TakeMainMenuRequest() override { return Take(m_bMainMenu); }
  bool TakeOptionsRequest() override { return Take(m_bOptions); }
  bool TakeHelpRequest() override { return Take(m_bHelp); }

  bool m_bVisible = false;
  int m_nUpdates = 0;
  bool m_bMainMenu = false, m_bOptions = false, m_bHelp = false;

 private:
  static bool Take(bool& flag) { return std::exchange(flag, false); }
};

class CFakeTutorial : public Pannato::ITutorial {
 public:
  void CreateArrow() override {}
  void SetManagers(Pannato::CCookingManager*, Pannato::CCustomerManager*) override {}
  void CheckHints() override {}
  void Update(float, float) override { ++m_nUpdates; }
  void PreRender() override {}
  void Stop() override { m_bRunning = false; }
  bool IsRunning() const override { return m_bRunning; }
  bool HoldsClock() const override { return m_bHolds; }

  bool m_bRunning = false;
  bool m_bHolds = false;
  int m_nUpdates = 0;
};

class CFakeLevelSelection : public Pannato::ILevelSelection {
 public:
  explicit CFakeLevelSelection(CCallLog& log) : m_Log(log) {}
  void Load(const char*, const char*) override {}
  void Show(bool visible) override {
    if (visible) m_Log.push_back("selection");
    m_bVisible = visible;
  }
  void Update(float) override {}
  bool IsVisible() const override { return m_bVisible; }
  void Refresh() override {}
  int32_t TakeChosenLevel() override { return std::exchange(m_nChosen, kNoLevel); }

  CCallLog& m_Log;
  bool m_bVisible = false;
  int32_t m_nChosen = kNoLevel;
};

class CFakeComics : public Pannato::IComics {
 public:
  explicit CFakeComics(CCallLog& log) : m_Log(log) {}
  void CreateNode() override {}
  void Load(int32_t comic) override { m_Log.push_back("comic load " + std::to_string(comic)); }
  void Unload() override {}
  void Play() override { m_Log.push_back("comic play"); }
  void Start() override {}
  void ApplyCharacterTexture(int32_t) override {}
  void Update(float) override {}
  void PollSkip() override {}
  bool IsPlaying() const override { return false; }

  CCallLog& m_Log;
};

// The game's screens as fakes, kept where the test reaches them (the game owns them); the
// menu's own screens are the program's.
class CRecordingScreens : public Pannato::IScreenFactory {
 public:
  std::unique_ptr<Pannato::ILevelStatistics> CreateLevelStatistics() override { return Keep(m_pStatistics, m_Log); }
  std::unique_ptr<Pannato::IUpgradeMenu> CreateUpgradeMenu() override { return Keep(m_pShop, m_Log); }
  std::unique_ptr<Pannato::IPauseMenu> CreatePauseMenu() override { return Keep(m_pPause); }
  std::unique_ptr<Pannato::ITutorial> CreateTutorial() override { return Keep(m_pTutorial); }
  std::unique_ptr<Pannato::ILevelSelection> CreateLevelSelection() override { return Keep(m_pSelection, m_Log); }
  std::unique_ptr<Pannato::IOptions> CreateOptions() override { return Program().CreateOptions(); }
  std::unique_ptr<Pannato::IHelp> CreateHelp() override { return Program().CreateHelp(); }
  std::unique_ptr<Pannato::IComics> CreateComics() override { return Keep(m_pComics, m_Log); }
  std::unique_ptr<Pannato::ILanguageSelection> CreateLanguageSelection() override {
    return Program().CreateLanguageSelection();
  }
  std::unique_ptr<Pannato::IAchievements> CreateAchievements() override { return Program().CreateAchievements(); }
  std::unique_ptr<Pannato::ICredits> CreateCredits() override { return Program().CreateCredits(); }

  CCallLog m_Log;
  CFakeStatistics* m_pStatistics = nullptr;
  CFakeUpgradeMenu* m_pShop = nullptr;
  CFakePauseMenu* m_pPause = nullptr;
  CFakeTutorial* m_pTutorial = nullptr;
  CFakeLevelSelection* m_pSelection = nullptr;
  CFakeComics* m_pComics = nullptr;

 protected:
  static Pannato::IScreenFactory& Program() { return Pannato::GetProgramScreens(); }

 private:
  template <class TFake, class... TArgs>
  static std::unique_ptr<TFake> Keep(TFake*& slot, TArgs&... args) {
    auto fake = std::make_unique<TFake>(args...);
    slot = fake.get();
    return fake;
  }
};

// One run of the program with "Game" entered from its first frame.
class CGameRun {
 public:
  using Step = std::function<bool(CGameRun&)>;
  static constexpr int kFrameLimit = 30000;

  CGameRun(Pannato::IScreenFactory& screens, Step step) : m_Screens(screens), m_Step(std::move(step)) {}

  // Runs the engine with the program; false when the engine failed.
  bool Run() {
    s_pRun = this;
    const int status = TestSupport::RunEngine(&CGameRun::Main);
    s_pRun = nullptr;
    return status == 0;
  }

  Pannato::CGame& Game() const { return *m_States.m_pGame; }
  Kestrom::CApplication& Application() const { return *m_pApplication; }
  // Frames since "Game" was entered; 0 in the first frame after Enter and Reset.
  int Frame() const { return m_nFrame; }
  Pannato::SSaveData& Save() const { return *Pannato::SaveRecord(); }
  Pannato::SProfile& Profile() const { return Save().m_aProfiles[0]; }
  bool IsGameCurrent() const { return Game().GetGameState() != Pannato::CGame::GS_NONE; }
  // "Game" again, as the menu asks for it: the current one is left first.
  void EnterGame() const {
    Kestrom::CApplicationEvent change(Kestrom::AE_CHANGE_STATE);
    change.m_nTargetState = Game().Kestrom::IApplicationState::GetId();
    change.m_pConfig = m_bWithConfig ? &m_Config : nullptr;
    change.m_fDuration = -1.0f;
    m_pApplication->OnEvent(change);
  }
  // A pushed left click (down in this frame, up in the next) at a point of the virtual
  // screen (1792..2304 both ways).
  void PushClick(float x, float y) {
    MovePointer(x, y);
    PushMouseButton(SDL_BUTTON_LEFT, true, m_nPointerX, m_nPointerY);
    m_bReleasePending = true;
  }
  void MovePointer(float x, float y) {
    const SBackBufferPixel pixel = VirtualToPixel(x, y, g_Display.m_nClientWidth, g_Display.m_nClientHeight);
    const int cx = pixel.x, cy = pixel.y;
    PushMouseMotion(cx, cy, cx - m_nPointerX, cy - m_nPointerY);
    m_nPointerX = cx;
    m_nPointerY = cy;
  }

  Kestrom::SContentRoots m_Roots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};
  Pannato::CGameStateConfig m_Config{0, 0};
  bool m_bWithConfig = true;
  // Seconds of the stepped clock a frame: longer passes play the same day in fewer frames,
  // up to Kestrom::kMaxFrameStep.
  double m_fClockPass = kSteppedPassSeconds;
  // Once the game was left (its state finished), the run ends at the next pump and this is
  // set; tests that enter again themselves clear the first.
  bool m_bQuitWhenLeft = true;
  bool m_bLeft = false;
  // Runs once the application is set up, before "Game" is entered.
  std::function<void(CGameRun&)> m_SetUp;
  // Runs after the engine quit, while the application still lives.
  std::function<void(CGameRun&)> m_Finish;

 private:
  static void Main(int) {
    CGameRun& run = *s_pRun;
    // Stepped from the start, so that the start-up's splash takes frames that wait for nothing.
    SetSteppedClock(true, run.m_fClockPass);
    Kestrom::CFrameworkFactory factory;
    Kestrom::CLoading<Pannato::CLoadingScreen> loading;
    Kestrom::CApplication application(run.m_Roots, factory);
    run.m_pApplication = &application;
    run.m_States = SetUpGame(application, &loading, run.m_Screens);
    application.Init();
    WaitInTheStartUp(application);
    run.PrepareSave();
    if (run.m_SetUp) run.m_SetUp(run);
    if (g_Display.m_pWindow) SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
    SetPumpHook(&CGameRun::OnPump);
    application.Run();
    SetPumpHook(nullptr);
    SetSteppedClock(false);
    if (run.m_Finish) run.m_Finish(run);
    run.m_pApplication = nullptr;
  }

  // "Game" is entered at the first pump in place of the menu the start-up queues: the shipped
  // start-up, which goes on at once, waits a moment here.
  static void WaitInTheStartUp(Kestrom::CApplication& application) {
    auto* start = dynamic_cast<Kestrom::CAS_Start*>(application.CurrentState());
    ASSERT_NE(start, nullptr) << "the application did not start in its start-up";
    start->SetStartDelay(1.0f);
    start->Reset();
  }

  // Profile 0 in use and current; the save may be written over, as the menu allows.
  void PrepareSave() const {
    Kestrom::CDataSaver* saver = Kestrom::g_pSaveModule->GetDataSaver();
    saver->SetOverwrite(true);
    Pannato::SSaveData& save = Save();
    Pannato::CDataIniter::InitProfile(save.m_aProfiles[0]);
    std::strcpy(save.m_aProfiles[0].m_szName, "Ada");
    save.m_aProfiles[0].m_bInUse = 1;
    save.m_nCurrentProfile = 0;
  }

  // The engine also pumps while a loading screen draws (in Enter, Leave and a later
  // StartLevel): the step runs only in the frame loop's own pumps with the game entered.
  static void OnPump() {
    CGameRun& run = *s_pRun;
    if (run.m_bReleasePending) {
      PushMouseButton(SDL_BUTTON_LEFT, false, run.m_nPointerX, run.m_nPointerY);
      run.m_bReleasePending = false;
    }
    if (!run.m_bEntered) {
      run.m_bEntered = true;
      run.EnterGame();
      return;
    }
    if (!run.IsGameCurrent() || Kestrom::GetLoadScreen()) {
      if (run.m_nFrame > 0 && run.m_bQuitWhenLeft && !Kestrom::GetLoadScreen()) {
        run.m_bLeft = true;
        EnginePostQuit();
      } else if (++run.m_nWaited > kFrameLimit) {
        ADD_FAILURE() << "the game was never entered";
        EnginePostQuit();
      }
      return;
    }
    // The step's own calls may pump too (the input's flush does).
    if (run.m_bInStep) return;
    run.m_bInStep = true;
    const bool more = run.m_Step(run);
    run.m_bInStep = false;
    ++run.m_nFrame;
    if (!more || run.m_nFrame > kFrameLimit) {
      EXPECT_LE(run.m_nFrame, kFrameLimit) << "the run never ended";
      EnginePostQuit();
    }
  }

  static inline CGameRun* s_pRun = nullptr;
  Pannato::IScreenFactory& m_Screens;
  Step m_Step;
  Kestrom::CApplication* m_pApplication = nullptr;
  SGameStates m_States{};
  bool m_bEntered = false;
  bool m_bInStep = false;
  int m_nWaited = 0;
  int m_nFrame = 0;
  int m_nPointerX = 0, m_nPointerY = 0;
  bool m_bReleasePending = false;
};

// What became of a run in which the game was told to finish.
struct SFinishedRun {
  bool m_bLeft;   // the state finished
  int m_nFrames;  // the frames it ran until then
  int m_nSaves;
};

// The game, arranged by the test in its first frame, left to its own update in that frame;
// the run ends once the game has been left.
inline SFinishedRun RunToFinish(Pannato::IScreenFactory& screens, const std::function<void(Pannato::CGame&)>& arrange) {
  CCountingWriter writer;
  CGameRun run(screens, [&](CGameRun& game) {
    if (game.Frame() > 0) return true;
    Pannato::CContext::Get()->m_pSaveWriter = &writer;
    arrange(game.Game());
    return true;
  });
  EXPECT_TRUE(run.Run());
  return {run.m_bLeft, run.Frame(), writer.m_nWrites};
}

// What became of a day played from its serving.
struct SServedDay {
  bool m_bEnded = false;             // the day's time ran out or its customers were done
  Pannato::SLevelRecord m_Record{};  // the day's figures once it ended
};

// The level's day with its opening cut short, at the given seconds a frame: serve runs at
// the start of every frame of serving, goOn at the start of every frame until the day ends,
// and the run stops once the day has ended or goOn answers false.
inline SServedDay PlayDayFromServing(int32_t level, double pass, const std::function<void(Pannato::CGame&)>& serve,
                                     const std::function<bool(Pannato::CGame&)>& goOn) {
  SGameFolders folders;
  CRecordingScreens screens;
  SServedDay day;
  CGameRun run(screens, [&](CGameRun& game) {
    Pannato::CGame& state = game.Game();
    switch (state.GetGameState()) {
      case Pannato::CGame::GS_OPENING:
        state.SetState(Pannato::CGame::GS_SERVING);
        break;
      case Pannato::CGame::GS_SERVING:
        serve(state);
        break;
      case Pannato::CGame::GS_DAY_WON:
      case Pannato::CGame::GS_DAY_LOST:
        day.m_Record = *state.GetStats()->GetLevelRecord();
        day.m_bEnded = true;
        return false;
      default:
        break;
    }
    return goOn(state);
  });
  run.m_Config.m_nLevel = level;
  run.m_fClockPass = pass;
  EXPECT_TRUE(run.Run());
  return day;
}
