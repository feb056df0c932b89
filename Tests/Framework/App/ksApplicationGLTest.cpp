/*
 * Checks the application's life cycle by running it inside a started engine with fake modules,
 * states, configuration and loading screen, each of which writes its calls into one shared log.
 * CFakeFactory builds the modules and the "Start" state and keeps the configuration, so tests can
 * reach them. Play constructs the application, lets the test register states and set hooks, then
 * calls Init and Run, and the application is destroyed before the engine stops. Tests then compare
 * the log, or a slice from Filter, Ending or From, with the order they expect. SetUp clears the
 * log, and TearDown puts archive mode back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "Framework/App/ksAS_DebugMenu.h"
#include "Framework/App/ksAppConfig.h"
#include "Framework/App/ksApplication.h"
#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksBaseLoading.h"
#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Fulcra/World/CCollider.h"
#include "Fulcra/World/CCollisionManager.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/EngineFixture.h"
#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"
#include "Support/TestResources.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

using namespace Kestrom;

namespace {

// The demo content, seen from the test program's folder.
const SContentRoots kLooseRoots = {"../Content", "../Content", SContentRoots::kModeGiven};
// The same roots with the archive flag added; the first test expects the file system to be in
// archive mode only for this set.
const SContentRoots kPackedRoots = {"../Content", "../Content", SContentRoots::kModeGiven | SContentRoots::kArchive};

using Log = std::vector<std::string>;
// Every fake writes here in call order. SetUp empties it, so a test sees only its own run; a few
// tests also clear it partway to keep just a later stretch.
Log g_Log;

void Note(const std::string& text) { g_Log.push_back(text); }

// The entries of the log that begin with the prefix, in order.
Log Filter(const std::string& prefix) {
  Log found;
  std::copy_if(g_Log.begin(), g_Log.end(), std::back_inserter(found),
               [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
  return found;
}

// The entries of the log that end with the suffix, in order.
Log Ending(const std::string& suffix) {
  Log found;
  std::copy_if(g_Log.begin(), g_Log.end(), std::back_inserter(found), [&](const std::string& entry) {
    // The size check comes first so the subtraction cannot wrap for entries shorter than the
    // suffix.
    return entry.size() >= suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0;
  });
  return found;
}

// The count entries of the log from the first one equal to marker on.
Log From(const std::string& marker, size_t count) {
  // If the marker is absent, first is end and available is 0, so the result is empty instead of
  // reading past the log.
  const auto first = std::find(g_Log.begin(), g_Log.end(), marker);
  const size_t available = static_cast<size_t>(g_Log.end() - first);
  // The count is clipped to the entries left: asking for 12 with 5 remaining gives those 5.
  return Log(first, first + static_cast<std::ptrdiff_t>(std::min(count, available)));
}

// Indexed by module id; CFakeModule takes its name from the entry at its id, so the log names
// depend on this order.
const char* const kModuleNames[kModuleCount] = {"Asset",   "Debug",   "Save",   "Input", "Script",
                                                "Network", "Physics", "Render", "Sound"};

class CFakeModule : public IModule {
 public:
  explicit CFakeModule(int32_t id) : IModule(kModuleNames[id], id) { Note(std::string("create ") + GetName()); }
  // The checks and the log entry show the teardown order: modules go before the file system and
  // the frame timer are cleared.
  ~CFakeModule() override {
    // The file system and the engine outlive every module.
    EXPECT_NE(CVFS::Get(), nullptr);
    EXPECT_NE(g_pFrameTimer, nullptr);
    Note(std::string("delete ") + GetName());
  }

  void Update() override {
    Note(std::string("update ") + GetName());
    if (m_fnUpdate) m_fnUpdate();
  }

  // Copied in by CFakeFactory::CreateModule and run after each update's log entry.
  std::function<void()> m_fnUpdate;

 protected:
  void OnStart() override { Note(std::string("start ") + GetName()); }
  void OnStop() override { Note(std::string("stop ") + GetName()); }
};

class CFakeConfig : public CAppStateConfig {
 public:
  explicit CFakeConfig(std::string owner, int32_t level = 0) : m_szOwner(std::move(owner)), m_nLevel(level) {}
  // The static_cast relies on the record being a CFakeConfig, as the "Request" configuration
  // posted by the switch test is; only the level is copied over.
  void Assign(const CAppStateConfig& record) override {
    m_nLevel = static_cast<const CFakeConfig&>(record).m_nLevel;
    Note(m_szOwner + ".Assign");
  }

  std::string m_szOwner;
  int32_t m_nLevel;
};

// Writes every call into the log and runs the test's hook for it; counts its frames and
// keeps the time steps it was given.
class CFakeState : public IApplicationState {
 public:
  using Hook = std::function<void(CFakeState&)>;

  // The wanted module ids go into the inherited list that the application reads when it switches
  // to this state.
  CFakeState(std::string name, std::vector<int32_t> wanted) : m_szName(std::move(name)) {
    m_aWantedModules = std::move(wanted);
    m_pConfig = new CFakeConfig(m_szName);
  }
  ~CFakeState() override { Note("delete " + m_szName); }

  void SetArguments(const char* arguments) override { Note(m_szName + ".SetArguments " + arguments); }
  void PreEnter() override { Call("PreEnter", m_fnPreEnter); }
  void Enter() override {
    // The frame count restarts on every Enter, so hooks testing m_nFrames == 1 fire in the first
    // frame of each entry. m_aSteps is not cleared here.
    m_nFrames = 0;
    Call("Enter", m_fnEnter);
  }
  void Leave() override { Call("Leave", m_fnLeave); }
  void Reset() override { Note(m_szName + ".Reset"); }
  void Update(float dt) override {
    // m_nFrames counts Update calls since the last Enter; m_aSteps keeps each time step in order
    // for the duration test.
    ++m_nFrames;
    m_aSteps.push_back(dt);
    Call("Update", m_fnUpdate);
  }
  void PostUpdate(float) override { Call("PostUpdate", m_fnPostUpdate); }

  // Builds an application event from the arguments and posts it. The defaults are no target (-1),
  // no duration (-1), an empty argument and no configuration.
  void Post(int32_t kind, int32_t target = -1, float duration = -1.0f, const char* argument = "",
            const CAppStateConfig* config = nullptr) {
    CApplicationEvent event(kind);
    event.m_nTargetState = target;
    event.m_fDuration = duration;
    event.SetArgument(argument);
    event.m_pConfig = config;
    PostEvent(event);
  }
  // Reads the level from the state's configuration, which the constructor set to a CFakeConfig and
  // Assign may have updated.
  int32_t GetLevel() const { return static_cast<const CFakeConfig*>(m_pConfig)->m_nLevel; }
  CEventManager* GetEventManager() const { return m_pEventManager; }
  CXmlDictionary* GetDictionary() const { return m_pDictionary; }

  std::string m_szName;
  int m_nFrames = 0;
  std::vector<float> m_aSteps;
  Hook m_fnPreEnter, m_fnEnter, m_fnLeave, m_fnUpdate, m_fnPostUpdate;

 private:
  // The call is logged before the hook runs, so any event the hook posts appears in the log after
  // the call that posted it.
  void Call(const char* what, const Hook& hook) {
    Note(m_szName + "." + what);
    if (hook) hook(*this);
  }
};

// Logs its own deletion so the save information test can see when the application drops an initer.
class CNotedIniter : public CDataIniter<int32_t> {
 public:
  explicit CNotedIniter(std::string name) : m_szName(std::move(name)) {}
  ~CNotedIniter() override { Note("delete " + m_szName); }
  void InitDefaults() override {}

 private:
  std::string m_szName;
};

class CFakeLoading : public CBaseLoading {
 public:
  void Start() override { Note("loading.Start"); }
  void Stop() override { Note("loading.Stop"); }
};

class CFakeFactory : public IFrameworkFactory {
 public:
  // Copies the test's hook for this id when the module is made; a hook set in m_afnModuleUpdates
  // after that never reaches the module.
  IModule* CreateModule(int32_t id) override {
    auto* module = new CFakeModule(id);
    module->m_fnUpdate = m_afnModuleUpdates[id];
    return module;
  }
  // Keeps both the configuration and the "Start" state so tests can set hooks on "Start" and
  // change the configuration while it runs.
  IApplicationState* CreateStartState(CAppConfig* config) override {
    m_pConfig = config;
    return m_pStart = new CFakeState("Start", m_aStartWants);
  }

  // By default "Start" wants Debug and Render, which is why leaving it logs "stop Render" and
  // "stop Debug".
  std::vector<int32_t> m_aStartWants = {MODULE_DEBUG, MODULE_RENDER};
  // Given to the modules as they are made.
  std::function<void()> m_afnModuleUpdates[kModuleCount];
  CAppConfig* m_pConfig = nullptr;
  CFakeState* m_pStart = nullptr;
};

// The lambda given to RunEngine captures nothing, so the test body reaches it through this global.
// InEngine sets it before the run and clears it afterwards.
std::function<void()> g_fnGame;

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { g_Log.clear(); }
  // The first test switches the file system into loose mode with kLooseRoots; this puts archive
  // mode back so later tests start from it.
  void TearDown() override { CVFS::SetArchiveMode(true); }

  // Runs the body in a started engine as the game's main function runs, and gives the
  // working directory back afterwards.
  static void InEngine(const std::function<void()>& body) {
    CWorkingFolder restore(std::filesystem::current_path().string());
    g_fnGame = body;
    TestSupport::RunEngine([](int) { g_fnGame(); });
    g_fnGame = nullptr;
  }

  // Makes the application, lets the test register its states, then Init, Run and delete.
  void Play(const std::function<void(CApplication&)>& prepare) {
    InEngine([&] {
      // The application lives inside the body, so it is destroyed before RunEngine returns while
      // the engine is still up.
      CApplication application(kLooseRoots, m_Factory);
      prepare(application);
      application.Init();
      application.Run();
    });
  }

  // A state the application owns once registered.
  CFakeState* Register(CApplication& application, const char* name, std::vector<int32_t> wanted = {},
                       CBaseLoading* loading = nullptr) {
    auto* state = new CFakeState(name, std::move(wanted));
    application.RegisterState(name, state, loading);
    return state;
  }

  // The state finishes in its first frame.
  static void FinishAtOnce(CFakeState* state) {
    // Posting from PostUpdate on every frame means the state asks to finish in its first frame;
    // the application still runs that whole frame.
    state->m_fnPostUpdate = [](CFakeState& self) { self.Post(AE_STATE_FINISHED); };
  }

  CFakeFactory m_Factory;
};

}  // namespace

TEST(ApplicationFrameStep, IsNeverNegativeAndAtMostATenthOfASecond) {
  struct StepCase {
    float step;
    float limited;
  };
  // LimitFrameStep clamps to the range 0 to 0.1: 0.35 becomes 0.1, 0.016 passes through, and -0.2
  // becomes 0.
  const StepCase kCases[] = {{0.35f, 0.1f}, {0.1f, 0.1f}, {0.016f, 0.016f}, {0.0f, 0.0f}, {-0.2f, 0.0f}};
  for (const StepCase& c : kCases) EXPECT_EQ(LimitFrameStep(c.step), c.limited) << c.step;
}

TEST_F(ApplicationTest, FrameworkStatesComeFirstAndEveryStateGetsTheSharedParts) {
  struct RootsCase {
    SContentRoots roots;
    bool archive;
  };
  // The same checks run once over loose files and once over archives, each in a fresh engine.
  for (const RootsCase& c : {RootsCase{kLooseRoots, false}, RootsCase{kPackedRoots, true}}) {
    InEngine([&] {
      CApplication application(c.roots, m_Factory);
      EXPECT_EQ(CVFS::IsArchiveMode(), c.archive);
      EXPECT_STREQ(application.GetDictionary()->GetPhrase("SAVE_TITLE_0"), "Pannato");
      EXPECT_STREQ(application.GetStateName(0), "Start");
      EXPECT_STREQ(application.GetStateName(1), "Exit");
      EXPECT_STREQ(application.GetStateName(2), "DebugMenu");
      // Ids 0 to 2 belong to the framework states, so the first state a game registers gets 3.
      EXPECT_EQ(application.GetStateName(3), nullptr);
      auto* game = new CFakeState("Game", {});
      EXPECT_EQ(application.RegisterState("Game", game, nullptr), 3);
      // A state registered without a name still gets the next id, 4, and is listed as "(null)".
      EXPECT_EQ(application.RegisterState(nullptr, new CFakeState("Unnamed", {}), nullptr), 4);
      EXPECT_STREQ(application.GetStateName(4), "(null)");
      EXPECT_EQ(game->GetId(), 3);
      EXPECT_EQ(m_Factory.m_pStart->GetId(), 0);
      EXPECT_EQ(game->GetEventManager(), application.GetEventManager());
      EXPECT_EQ(game->GetDictionary(), application.GetDictionary());
      EXPECT_EQ(m_Factory.m_pConfig, application.GetConfig());
      // The debug menu lists every registered state, itself included.
      std::vector<std::pair<std::string, int32_t>> listed;
      for (const auto& entry : application.GetDebugMenu()->GetEntries())
        listed.emplace_back(entry.m_szName.GetText(), entry.m_nId);
      const std::vector<std::pair<std::string, int32_t>> registered = {
          {"Start", 0}, {"Exit", 1}, {"DebugMenu", 2}, {"Game", 3}, {"(null)", 4}};
      EXPECT_EQ(listed, registered);
    });
  }
}

TEST_F(ApplicationTest, InitStartsTheAlwaysOnModulesThenEntersStartWithoutPreEnter) {
  // Quitting from Start's first Update ends the run early; only the first entries of the log are
  // compared.
  Play([&](CApplication&) { m_Factory.m_pStart->m_fnUpdate = [](CFakeState&) { EnginePostQuit(); }; });
  // All nine modules are created, but only seven start: Asset, Save, Input, Script and Network
  // start without any state asking, Debug and Render start because Start wants them, and Physics
  // and Sound stay stopped. Start then gets SetArguments and Enter with no PreEnter.
  const Log expected = {
      "create Asset",
      "create Debug",
      "create Input",
      "create Network",
      "create Physics",
      "create Render",
      "create Script",
      "create Sound",
      "create Save",
      "start Asset",
      "start Save",
      "start Input",
      "start Script",
      "start Network",
      "start Debug",
      "start Render",
      "Start.SetArguments Startup",
      "Start.Enter",
      "Start.Reset",
  };
  EXPECT_EQ(Log(g_Log.begin(), g_Log.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(ApplicationTest, AFrameRunsTheModuleListsAroundTheStateThenTheSwitch) {
  // With Start wanting every module, all nine run in the frame, so their place around the state's
  // calls shows.
  m_Factory.m_aStartWants = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  Play([&](CApplication& application) {
    Register(application, "Game")->m_fnUpdate = [](CFakeState&) { EnginePostQuit(); };
    m_Factory.m_pStart->m_fnPostUpdate = [](CFakeState& self) {
      self.Post(AE_ADD_STATE, 3);
      self.Post(AE_STATE_FINISHED);
    };
  });
  // Six modules update before the state's Update, Physics between Update and PostUpdate, and
  // Render and Sound after it. The switch requested during the frame happens only after the frame
  // ends.
  const Log expected = {
      "update Asset", "update Debug",   "update Save",      "update Input",  "update Script", "update Network",
      "Start.Update", "update Physics", "Start.PostUpdate", "update Render", "update Sound",  "Start.Leave",
  };
  EXPECT_EQ(From("update Asset", expected.size()), expected);
}

TEST_F(ApplicationTest, ASwitchLeavesStopsAndStartsModulesThenEntersUnderTheLoadingScreen) {
  CFakeLoading loading;
  const CFakeConfig level7("Request", 7);
  int32_t level = 0;
  Play([&](CApplication& application) {
    CFakeState* game = Register(application, "Game", {MODULE_RENDER, MODULE_SOUND}, &loading);
    FinishAtOnce(game);
    game->m_fnEnter = [&](CFakeState& self) { level = self.GetLevel(); };
    game->m_fnPreEnter = [](CFakeState&) {
      Note("group " + std::string(CResourceManager::Get()->GetCurrentGroup().GetText()));
    };
    m_Factory.m_pStart->m_fnPostUpdate = [&, game](CFakeState& self) {
      // The first request carries an argument and a configuration, the second carries neither;
      // both queue the same state, and the finish then starts the first one.
      self.Post(AE_ADD_STATE, game->GetId(), -1.0f, "level 3", &level7);
      self.Post(AE_ADD_STATE, game->GetId());
      self.Post(AE_STATE_FINISHED);
    };
    // The resource manager is made in prepare so it exists when the application starts using it;
    // it is deleted after Play.
    CResourceManager::SetGlobal(new CResourceManager);
  });
  delete CResourceManager::Get();
  CResourceManager::SetGlobal(nullptr);

  // The request's argument and configuration reach Game before Start leaves. The modules of the
  // state being left stop in reverse order (Render, then Debug), then Game's start in order.
  // PreEnter runs with "StateResources" as the current group, and Enter runs between the loading
  // screen's Start and Stop.
  const Log first = {
      "Game.SetArguments level 3",
      "Game.Assign",
      "Start.Leave",
      "stop Render",
      "stop Debug",
      "start Render",
      "start Sound",
      "Game.PreEnter",
      "group StateResources",
      "loading.Start",
      "Game.Enter",
      "loading.Stop",
      "Game.Reset",
  };
  EXPECT_EQ(From("Game.SetArguments level 3", first.size()), first);
  // Level 7 came from the request through Assign and was read in Enter.
  EXPECT_EQ(level, 7);
  // The second request carries no argument and no configuration; the state wants the
  // modules it runs with again.
  const Log second = {"Game.Leave", "stop Sound", "stop Render", "start Render", "start Sound", "Game.PreEnter"};
  EXPECT_EQ(From("Game.Leave", second.size()), second);
  // Only the first of the two requests carried an argument and a configuration, so each is applied
  // once.
  EXPECT_EQ(Filter("Game.SetArguments").size(), 1u);
  EXPECT_EQ(Filter("Game.Assign").size(), 1u);
}

TEST_F(ApplicationTest, LeavingAStateDeletesItsResourceGroupAndKeepsTheSystemGroup) {
  TestSupport::ResourceLog resources;
  CResourceManager manager;
  manager.AddLoader("Test", new TestSupport::CTestLoader("Test", "", "", &resources));
  CResourceManager::SetGlobal(&manager);
  Play([&](CApplication& application) {
    // Added while setting up, before Game exists; this resource must survive Game's exit.
    manager.AddResource("Test", "System", new TestSupport::CTestResource("System", "Test", &resources));
    CFakeState* game = Register(application, "Game");
    // Added while Game enters, so the resource goes into the state's group.
    game->m_fnEnter = [&](CFakeState&) {
      manager.AddResource("Test", "Level", new TestSupport::CTestResource("Level", "Test", &resources));
    };
    game->m_fnLeave = [&](CFakeState&) { EXPECT_NE(manager.GetGroup("StateResources"), nullptr); };
    FinishAtOnce(game);
    m_Factory.m_pStart->m_fnPostUpdate = [](CFakeState& self) {
      self.Post(AE_ADD_STATE, 3);
      self.Post(AE_STATE_FINISHED);
    };
  });
  CResourceManager::SetGlobal(nullptr);
  // Only the resource made during Game's Enter is destroyed, after its Leave. The state group is
  // gone afterwards and the unnamed system group remains.
  EXPECT_EQ(resources, TestSupport::ResourceLog{"destroy Level"});
  EXPECT_EQ(manager.GetGroup("StateResources"), nullptr);
  EXPECT_NE(manager.GetGroup(""), nullptr);
}

TEST_F(ApplicationTest, TheQueueRunsChangedStatesFirstAndAddedOnesInOrder) {
  Play([&](CApplication& application) {
    // Registered in order, so A, B and C get ids 3, 4 and 5.
    for (const char* name : {"A", "B", "C"}) FinishAtOnce(Register(application, name));
    m_Factory.m_pStart->m_fnUpdate = [](CFakeState& self) {
      if (self.m_nFrames == 1) {
        self.Post(AE_ADD_STATE, 3);
        self.Post(AE_ADD_STATE, 4);
      }
      // Frame 1 queues A and B; the change to C in frame 3 ends Start at once and jumps ahead of
      // the two waiting additions.
      if (self.m_nFrames == 3) self.Post(AE_CHANGE_STATE, 5);
    };
  });
  // Added states wait for the current one to finish: "Start" runs three frames; then the
  // changed state goes ahead of them, and "Exit" comes last.
  EXPECT_EQ(Filter("Start.PostUpdate").size(), 3u);
  EXPECT_EQ(Ending(".Enter"), (Log{"Start.Enter", "C.Enter", "A.Enter", "B.Enter"}));
}

// "A" is left for "B", which was pending; the change "A" posts while leaving comes after.
TEST_F(ApplicationTest, AChangePostedWhileLeavingFollowsTheSwitchInProgress) {
  Play([&](CApplication& application) {
    CFakeState* a = Register(application, "A");
    Register(application, "B");
    FinishAtOnce(Register(application, "C"));
    FinishAtOnce(a);
    // The change to C is posted while A is being left for B, so it is handled after B has been
    // entered.
    a->m_fnLeave = [](CFakeState& self) { self.Post(AE_CHANGE_STATE, 5); };
    m_Factory.m_pStart->m_fnPostUpdate = [](CFakeState& self) {
      self.Post(AE_ADD_STATE, 3);
      self.Post(AE_ADD_STATE, 4);
      self.Post(AE_STATE_FINISHED);
    };
  });
  EXPECT_EQ(Ending(".Enter"), (Log{"Start.Enter", "A.Enter", "B.Enter", "C.Enter"}));
  for (const char* name : {"A", "B", "C"}) {
    const std::string prefix = std::string(name) + ".";
    EXPECT_EQ(From(prefix + "PreEnter", 3), (Log{prefix + "PreEnter", prefix + "Enter", prefix + "Reset"})) << name;
    for (const char* call : {"PreEnter", "Enter", "Reset"})
      EXPECT_EQ(Filter(prefix + call).size(), 1u) << prefix + call;
  }
  // B gets one frame: the change queued during A's Leave then moves it on to C.
  EXPECT_EQ(Filter("B.Update").size(), 1u);
}

TEST_F(ApplicationTest, TwoFinishesInOneFrameDropTheFirstRequest) {
  Play([&](CApplication& application) {
    for (const char* name : {"A", "B"}) FinishAtOnce(Register(application, name));
    m_Factory.m_pStart->m_fnPostUpdate = [](CFakeState& self) {
      self.Post(AE_ADD_STATE, 3);
      self.Post(AE_ADD_STATE, 4);
      // The second finish consumes the next queued request, so A, queued first, is skipped and B
      // runs.
      self.Post(AE_STATE_FINISHED);
      self.Post(AE_STATE_FINISHED);
    };
  });
  EXPECT_TRUE(Filter("A.Enter").empty());
  EXPECT_EQ(Filter("B.Enter").size(), 1u);
}

TEST_F(ApplicationTest, ResetUnknownKindsAndUnknownStatesChangeNothing) {
  static Log s_errors;
  s_errors.clear();
  // Error messages are captured for the test; the handler is reset to null once the run ends.
  ErrorHandler = [](const char*, int, const char* message) { s_errors.push_back(message); };
  Play([&](CApplication&) {
    m_Factory.m_pStart->m_fnUpdate = [](CFakeState& self) {
      if (self.m_nFrames == 1) {
        self.Post(AE_RESET, 3);
        self.Post(9, 3);
        // Only the out-of-range ids, 99 and -1, report errors; the reset and the unknown kind 9
        // pass without any message.
        self.Post(AE_ADD_STATE, 99);
        self.Post(AE_CHANGE_STATE, -1);
      }
      if (self.m_nFrames == 2) self.Post(AE_STATE_FINISHED);
    };
  });
  ErrorHandler = nullptr;
  EXPECT_EQ(s_errors, (Log{"Unknown application state 99", "Unknown application state -1"}));
  // "Start" ran until it finished itself, straight into "Exit".
  EXPECT_EQ(Filter("Start.PostUpdate").size(), 2u);
  EXPECT_EQ(Filter("Start.Leave").size(), 1u);
}

TEST_F(ApplicationTest, ExitQuitsInItsFirstFrameAndIgnoresExitRequests) {
  int frames = 0;
  Play([&](CApplication& application) {
    FinishAtOnce(m_Factory.m_pStart);
    // In the frame of "Exit" (the second one), before the state's own PostUpdate.
    m_Factory.m_afnModuleUpdates[MODULE_ASSET] = [&frames, running = &application] {
      if (++frames != 2) return;
      running->OnEvent(CApplicationEvent(AE_EXIT));
      running->OnEvent(CApplicationEvent(AE_RESET));
    };
  });
  // frames stops at 2, so "Exit" quits in its own first frame despite the extra exit and reset
  // events.
  EXPECT_EQ(frames, 2);
  // Once in Init and once for "Exit": no second switch into "Exit".
  EXPECT_EQ(Filter("start Debug").size(), 2u);
}

namespace {

// Runs in a process of its own: on a fault the load ends that process half-way with status 0.
class ApplicationEndDeathTest : public ApplicationTest {};

// The status the process ends with once the loads after the run have done their work.
const int kLoadsDone = 3;
const int kPictureSize = 64;

// A picture decoded and a list created, each between its items asking whether to close: true
// when both came out whole.
bool PictureAndListLoad() {
  // Encodes a checkerboard picture and decodes it again, so the check covers a full decode after
  // the application has ended.
  const std::vector<uint8_t> file = WriteDCTZ(PaintChecker(kPictureSize, kPictureSize, 8));
  const STextureImage picture = DecodeDCTZ(file.data(), file.size(), "After.dctz");
  CVfsFolder folder;
  folder.Add("Lists/After.xml",
             "<Resources><Texture Name=\"First\" FileName=\"first\"/><Texture Name=\"Second\" FileName=\"second\"/>"
             "</Resources>");
  folder.Mount(false);
  CResourceManager manager;
  // A test loader is registered only for "Texture", the type the list file uses.
  manager.AddLoader("Texture", new TestSupport::CTestLoader("Texture", "Textures\\", ".dds"));
  CResourcesXMLLoader loader(&manager);
  loader.LoadFile("Lists/After.xml");
  loader.CreateResources(nullptr);
  // A 64 by 64 picture at four bytes per pixel is 16384 bytes. "Second" is the last entry of the
  // list, so finding it shows the list was created all the way through.
  return picture.pixels.size() == size_t{kPictureSize} * kPictureSize * 4 && manager.GetResource("Texture", "Second");
}

}  // namespace

// The application ends as its states run out ("Exit" quits through the pump); what the same
// process loads next is not a load the player asked to close.
TEST_F(ApplicationEndDeathTest, AnEndedApplicationsQuitEndsNoLoadAfterIt) {
  // EXPECT_EXIT runs the block in a child process. std::_Exit ends it without running destructors
  // or atexit handlers, so the status is exactly kLoadsDone or 1, and anything that ends the
  // process earlier yields a different status.
  EXPECT_EXIT(
      {
        Play([&](CApplication&) { FinishAtOnce(m_Factory.m_pStart); });
        std::_Exit(PictureAndListLoad() ? kLoadsDone : 1);
      },
      testing::ExitedWithCode(kLoadsDone), "");
}

TEST_F(ApplicationTest, ADurationFinishesTheStateInTheFirstFrameItsTimerExceedsIt) {
  const int kSelfFinish = 30;
  // A 2-second duration is expected to end "Timed" by time; -1 and 0 are expected not to, so the
  // state ends itself in frame 30.
  for (const float duration : {2.0f, -1.0f, 0.0f}) {
    g_Log.clear();
    std::vector<float> steps;
    Play([&](CApplication& application) {
      CFakeState* timed = Register(application, "Timed");
      timed->m_fnPostUpdate = [&](CFakeState& self) {
        if (self.m_nFrames == kSelfFinish) self.Post(AE_STATE_FINISHED);
      };
      // The steps are copied at Leave, which runs before the state is deleted.
      timed->m_fnLeave = [&](CFakeState& self) { steps = self.m_aSteps; };
      m_Factory.m_pStart->m_fnPostUpdate = [&](CFakeState& self) {
        self.Post(AE_ADD_STATE, 3, duration);
        self.Post(AE_STATE_FINISHED);
      };
      // After the module's first frame every frame takes five seconds, so that each time
      // step reaches the states cut to 0.1 s.
      m_Factory.m_afnModuleUpdates[MODULE_ASSET] = [] { g_nClockBase -= 5000; };
    });
    ASSERT_FALSE(steps.empty());
    // The first step is left out: it comes from before the module's clock jumps take effect. Every
    // later step must be clipped to 0.1.
    EXPECT_EQ(std::count(steps.begin() + 1, steps.end(), 0.1f), static_cast<std::ptrdiff_t>(steps.size()) - 1)
        << duration;
    if (duration > 0.0f) {
      // The sum before the last step stays within the duration and the last step passes it. For
      // example, with a first step of 0.05 the total reaches 2.05 after 21 steps, and the state
      // leaves in that frame.
      const float before = std::accumulate(steps.begin(), steps.end() - 1, 0.0f);
      EXPECT_LE(before, duration);
      EXPECT_GT(before + steps.back(), duration);
    } else {
      // Without a positive duration only the state's own finish ends it, so it runs exactly 30
      // frames.
      EXPECT_EQ(steps.size(), static_cast<size_t>(kSelfFinish)) << duration;
    }
  }
}

TEST_F(ApplicationTest, FrameLimitsLastTheirTimeOnTheEngineClock) {
  struct LimitCase {
    int32_t mode;
    float tenFrames;
  };
  // Ten frames take at least ten times the limit: 10 × 0.02 s = 0.2 s at 50 frames per second, and
  // 10 × 0.04 s = 0.4 s at 25.
  for (const LimitCase& c : {LimitCase{CAppConfig::FPS_LIMIT_50, 0.2f}, LimitCase{CAppConfig::FPS_LIMIT_25, 0.4f}}) {
    float first = 0.0f;
    float last = 0.0f;
    Play([&](CApplication&) {
      CFakeState& start = *m_Factory.m_pStart;
      // Frames that draw nothing take next to no time but their limit.
      start.m_fnEnter = [&](CFakeState&) {
        // The limit is set in Enter through the configuration the factory kept, so it applies from
        // the first frame.
        m_Factory.m_pConfig->SetFPSLimitI(c.mode);
        g_RenderStates.m_nRenderingDisabled = 1;
      };
      start.m_fnUpdate = [&](CFakeState& self) {
        if (self.m_nFrames == 1) first = GetTimeSeconds();
        if (self.m_nFrames < 12) return;
        last = GetTimeSeconds();
        // Drawing is switched back on before quitting, so the next run starts with rendering
        // enabled.
        g_RenderStates.m_nRenderingDisabled = 0;
        EnginePostQuit();
      };
    });
    // Eleven frame starts apart: ten whole frames and more.
    EXPECT_GE(last - first, c.tenFrames) << c.mode;
  }
}

TEST_F(ApplicationTest, WithoutAFrameLimitNoFrameWaits) {
  // The engine clock stands still: a frame that waited for its limit would wait for ever.
  for (const int32_t mode : {int32_t{CAppConfig::FPS_UNLIMITED}, 3}) {
    int frames = 0;
    Play([&](CApplication&) {
      CFakeState& start = *m_Factory.m_pStart;
      start.m_fnEnter = [&](CFakeState&) {
        m_Factory.m_pConfig->SetFPSLimitI(mode);
        // Pausing the clock in Enter means every later frame sees no time pass; reaching frame 10
        // shows that no frame waited.
        PauseClock();
        g_RenderStates.m_nRenderingDisabled = 1;
      };
      start.m_fnUpdate = [&](CFakeState& self) {
        frames = self.m_nFrames;
        if (frames < 10) return;
        g_RenderStates.m_nRenderingDisabled = 0;
        ResumeClock();
        EnginePostQuit();
      };
    });
    // Quit is posted in frame 10, so the count ends at exactly 10.
    EXPECT_EQ(frames, 10) << mode;
  }
}

TEST_F(ApplicationTest, TheRenderModuleLetsTheCurrentCameraAndCullingIntoTheFrame) {
  CViewCamera camera(0.5f, 5000.0f);
  struct SSeen {
    bool viewBuilt;
    bool culling;
  };
  std::vector<SSeen> seen;
  // Runs in each state's Enter: marks the view dirty and turns culling off, so a frame-2 snapshot
  // shows whether the frame rebuilt the view and turned culling back on.
  const auto dirty = [&](CFakeState&) {
    camera.m_bViewDirty = true;
    g_RenderStates.m_bCullingEnabled = false;
  };
  const auto look = [&](CFakeState& self) {
    seen.push_back({!camera.m_bViewDirty, g_RenderStates.m_bCullingEnabled});
    self.Post(AE_STATE_FINISHED);
  };
  Play([&](CApplication& application) {
    SetCurrentCamera(&camera);
    CFakeState* plain = Register(application, "Plain");
    for (CFakeState* state : {m_Factory.m_pStart, plain}) {
      state->m_fnEnter = dirty;
      state->m_fnUpdate = [&](CFakeState& self) {
        if (self.m_nFrames == 2) look(self);
      };
    }
    m_Factory.m_pStart->m_fnPostUpdate = [](CFakeState& self) {
      // Plain is only queued in frame 1; Start leaves for it when look finishes Start in frame 2.
      if (self.m_nFrames == 1) self.Post(AE_ADD_STATE, 3);
    };
  });
  ASSERT_EQ(seen.size(), 2u);
  // Start wants Render by default, so both were restored by frame 2; Plain wants no modules, so
  // both stayed as its Enter left them.
  EXPECT_TRUE(seen[0].viewBuilt && seen[0].culling) << "with the render module";
  EXPECT_FALSE(seen[1].viewBuilt || seen[1].culling) << "without it";
}

namespace {

// Notes the collision manager's calls; its one sphere meets the other collider's.
class CNotedCollider : public CCollider {
 public:
  explicit CNotedCollider(float x) : m_fX(x) {
    m_nGroup = m_nMask = 2;
    CCollisionManager::Get()->AddCollider(this);
  }
  void SubmitSpheres() override {
    Note("collision submit");
    Vector3 centre;
    // The spheres sit at x = 0 and x = 1 with radius 1, so the centres are 1 apart, less than the
    // sum of the radii (2). Each collider gets one contact a frame.
    centre.Set(m_fX, 0, 0);
    CCollisionManager::Get()->AddSphere(centre, 1, this);
  }
  bool OnContact(const Vector3&, const Vector3&, float, CCollider*) override {
    Note("collision contact");
    return true;
  }
  void EndFrame() override { Note("collision end"); }

 private:
  float m_fX;
};

}  // namespace

// The render start begins the collision frame and the present ends it: one pass a frame.
TEST_F(ApplicationTest, EveryPresentedFrameRunsOneCollisionPass) {
  std::unique_ptr<CCollisionManager> manager;
  // Declared after the manager, so the colliders are destroyed first at the end of the test, while
  // the manager they registered with still exists.
  std::vector<std::unique_ptr<CNotedCollider>> colliders;
  Play([&](CApplication&) {
    manager = std::make_unique<CCollisionManager>();
    for (float x : {0.0f, 1.0f}) colliders.push_back(std::make_unique<CNotedCollider>(x));
    m_Factory.m_pStart->m_fnUpdate = [](CFakeState& self) {
      // Quitting in frame 3 gives three presented frames, which is why the frame pattern is
      // expected three times.
      if (self.m_nFrames == 3) EnginePostQuit();
    };
  });
  // In each frame, after the state's PostUpdate, both colliders submit, both get their contact,
  // and both end the frame.
  const Log frame = {"Start.PostUpdate",  "collision submit", "collision submit", "collision contact",
                     "collision contact", "collision end",    "collision end"};
  Log expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  Log seen;
  std::copy_if(g_Log.begin(), g_Log.end(), std::back_inserter(seen), [](const std::string& entry) {
    return entry == "Start.PostUpdate" || entry.rfind("collision", 0) == 0;
  });
  EXPECT_EQ(seen, expected);
}

TEST_F(ApplicationTest, NewSaveInformationReplacesTheOldAndGoesWithTheApplication) {
  InEngine([&] {
    CApplication application(kLooseRoots, m_Factory);
    application.CreateSaveInfo("Pannato", "Pannato", new CNotedIniter("first"));
    // Replacing the save information deletes the first initer at once; the second lives until the
    // application goes.
    application.CreateSaveInfo("Pannato", "Pannato", new CNotedIniter("second"));
    EXPECT_EQ(Filter("delete first").size(), 1u);
    EXPECT_TRUE(Filter("delete second").empty());
  });
  EXPECT_EQ(Filter("delete second").size(), 1u);
}

TEST_F(ApplicationTest, DeletingLeavesTheStateDeletesStatesThenModulesFromTheBack) {
  InEngine([&] {
    auto application = std::make_unique<CApplication>(kLooseRoots, m_Factory);
    application->Init();
    m_Factory.m_pStart->m_fnUpdate = [](CFakeState&) { EnginePostQuit(); };
    application->Run();
    // Cleared so the log holds only what destroying the application does.
    g_Log.clear();
    application.reset();
    // The file system and the frame timer are expected to be gone with the application, after the
    // module destructors found them still present.
    EXPECT_EQ(CVFS::Get(), nullptr);
    EXPECT_EQ(g_pFrameTimer, nullptr);
  });
  // Start is left first, which stops Render and Debug. Then Start is deleted and the modules are
  // deleted from id 8 back to 0; a module still running is stopped just before its deletion, and
  // Physics and Sound, never started, are only deleted.
  const Log expected = {
      "Start.Leave",    "stop Render",  "stop Debug",     "delete Start", "delete Sound",  "delete Render",
      "delete Physics", "stop Network", "delete Network", "stop Script",  "delete Script", "stop Input",
      "delete Input",   "stop Save",    "delete Save",    "delete Debug", "stop Asset",    "delete Asset",
  };
  EXPECT_EQ(g_Log, expected);
}

TEST_F(ApplicationTest, ScriptsSeeTheStatesAndTheConfigurationAndTheScreensOnlyWhileStartEnters) {
  TestSupport::CScriptTestKit scripts;
  const char* const kVisible =
      "type(system.Logo) .. ' ' .. type(system.Reminder) .. ' ' .. tostring(system.AppConfig ~= nil)";
  std::string entering, running, stateIds, maxPlayers;
  Play([&](CApplication& application) {
    Register(application, "Menu");
    m_Factory.m_pStart->m_fnEnter = [&](CFakeState&) {
      entering = scripts.Eval(kVisible);
      // Keeps a handle to the logo in a script global so that it can be used after Enter.
      scripts.Run("kept = system.Logo");
    };
    m_Factory.m_pStart->m_fnUpdate = [&](CFakeState&) {
      running = scripts.Eval(kVisible);
      // State ids joined as text: the three framework states and Menu, registered fourth, give
      // "0123".
      stateIds = scripts.Eval("system.Start .. system.Exit .. system.DebugMenu .. system.Menu");
      maxPlayers = scripts.Eval("system.AppConfig:GetMaxPlayerCount()");
      EnginePostQuit();
    };
  });
  // Logo and Reminder are visible only during Start's Enter; the configuration is visible during
  // Enter and while running, and is gone once the application has been destroyed.
  EXPECT_EQ(entering, "userdata userdata true");
  EXPECT_EQ(running, "nil nil true");
  EXPECT_EQ(stateIds, "0123");
  EXPECT_EQ(maxPlayers, "4");
  EXPECT_EQ(scripts.Eval("system.AppConfig"), "nil");
  EXPECT_TRUE(TestSupport::CScriptTestKit::Errors().empty());
  // Calling through the handle kept from Enter, after its logo is gone, is expected to make Run
  // return non-empty text.
  EXPECT_NE(scripts.Run("kept:SetMinTime(1)"), "") << "a kept handle outlives its logo";
}
