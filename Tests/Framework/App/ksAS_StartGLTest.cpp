/*
 * Runs a whole CApplication over a temporary content folder, loose or packed, whose system list
 * names the scripts and whose start-up script queues a "Menu" state. Until the menu is entered,
 * the counting network module tallies the start frames and their time. CProbeMenu records the
 * running modules, Lua globals, loaded resources and scene at entry, then checks a system message
 * across two frames and quits. Both write to g_Probe, which SetUp resets before each run. Broken
 * start-ups are checked as fatal exits. The last tests drive CAS_Start alone against a recording
 * application.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksAS_Start.h"
#include "Framework/App/ksApplication.h"
#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugModule.h"
#include "Framework/App/ksDebugOutput.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksNetworkModule.h"
#include "Framework/App/ksPhysicsModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksScriptModule.h"
#include "Framework/App/ksSoundModule.h"
#include "Framework/App/ksSystemInfoNode.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Script/ksLuaFunctionInl.h"
#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Support/EngineFixture.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"

using namespace Kestrom;

namespace {

using Scripts = std::map<std::string, std::string>;  // name, text

// The default list order: the two framework scripts, then the start-ups in the order the first
// test shows they are tried, user before app before default.
const std::vector<std::string> kAllListed = {"Utils", "Math", "UserStartup", "AppStartup", "DefaultStartup"};

// Each framework script notes that it ran.
const Scripts kFrameworkScripts = {
    {"Utils", "ran = (ran or '') .. 'Utils '\n"},
    {"Math", "ran = (ran or '') .. 'Math '\n"},
};

// A start-up that notes its name and queues "Menu", with no start delay.
std::string QueuesMenu(const std::string& name) {
  // The name is pasted between single quotes as Lua text, so it must not hold a quote. A start
  // delay of 0 lets the menu follow in the first frame.
  return "Startup = {}\n"
         "function Startup.new(class) return setmetatable({}, {__index = class}) end\n"
         "function Startup:SetSequence()\n"
         "  chosen = '" +
         name +
         "'\n"
         "  system.AppStart:AddAppState(system.Menu, '', -1)\n"
         "  system.AppStart:SetStartDelay(0)\n"
         "end\n";
}

// What the program was like when "Menu" was entered.
struct SMenuProbe {
  bool m_bEntered = false;
  std::vector<int32_t> m_aRunning;
  std::string m_szChosen;
  std::string m_szRan;
  bool m_bExposedFieldsNil = false;
  bool m_bDefaultStartupLoaded = false;
  int m_nFrames = 0;  // before the menu
  float m_fTime = 0.0f;
  float m_fLastStep = 0.0f;
  // The scene when "Menu" was entered, and in its first two frames.
  bool m_bMenuLayerCurrent = false;
  bool m_bStartLayerGone = false;
  bool m_bSystemMessageRemade = false;
  int32_t m_nDebugTextsAtEntry = -1;
  bool m_bDrawListReserved = false;
  bool m_bMessageCleared = false;
};
// The engine runs in a lambda that captures nothing, so the probes reach the results only through
// this global.
SMenuProbe g_Probe;

std::string LuaGlobal(const char* name) {
  lua_State* L = CScriptManager::Get()->GetLuaState().GetState();
  // The global is pushed, read and popped, which leaves the stack as it was. A nil gives a null
  // text and so an empty string.
  lua_getglobal(L, name);
  const char* text = lua_tostring(L, -1);
  std::string value = text ? text : "";
  lua_pop(L, 1);
  return value;
}

Debug::CDR_Text2D* DebugTexts() {
  return static_cast<Debug::CDR_Text2D*>(g_pDebugModule->GetOutput()->FindRenderer(CDebugModule::kTextRenderer));
}

// Counts the frames and their steps until the menu is entered, and asks for a debug text in
// each of them.
class CCountingNetworkModule : public CNetworkModule {
 public:
  void Update() override {
    // Stops once the menu is entered, so m_nFrames and m_fTime cover only the start state's
    // frames.
    if (g_Probe.m_bEntered) return;
    DebugTexts()->AddText(0, "start");
    ++g_Probe.m_nFrames;
    // m_fLastStep keeps the final limited step so the two-second test can subtract it from the
    // total.
    g_Probe.m_fLastStep = LimitFrameStep(g_pFrameTimer->GetStep());
    g_Probe.m_fTime += g_Probe.m_fLastStep;
  }
};

class CProbingFactory : public CFrameworkFactory {
 public:
  IModule* CreateModule(int32_t id) override {
    // Only the network module is replaced; the framework factory makes every other id.
    return id == MODULE_NETWORK ? new CCountingNetworkModule : CFrameworkFactory::CreateModule(id);
  }
};

// "Menu": looks around once and quits.
class CProbeMenu : public IApplicationState {
 public:
  // The menu asks for asset, debug, input, save and render, yet the tests expect script and
  // network running as well.
  CProbeMenu() { m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_SAVE, MODULE_RENDER}; }
  void Enter() override {
    g_Probe.m_bEntered = true;
    // All nine globals are dereferenced, so each must exist at entry even when its module is
    // stopped. m_aRunning keeps this array's order, which the expected list follows.
    const IModule* const modules[] = {g_pAssetModule,   g_pDebugModule,  g_pSaveModule,
                                      g_pInputModule,   g_pScriptModule, g_pNetworkModule,
                                      g_pPhysicsModule, g_pRenderModule, g_pSoundModule};
    for (const IModule* module : modules) {
      if (module->IsRunning()) g_Probe.m_aRunning.push_back(module->GetId());
    }
    SetCurrentLuaState(&CScriptManager::Get()->GetLuaState());
    const LuaRef& system = CScriptManager::Get()->GetSystemTable();
    // The start state's AppStart, Logo and Reminder fields must be gone from the system table once
    // the menu is entered.
    g_Probe.m_bExposedFieldsNil = GetLuaField(system, "AppStart").IsEmpty() && GetLuaField(system, "Logo").IsEmpty() &&
                                  GetLuaField(system, "Reminder").IsEmpty();
    g_Probe.m_szChosen = LuaGlobal("chosen");
    g_Probe.m_szRan = LuaGlobal("ran");
    const CResourceBase* startup = CResourceManager::Get()->GetResource("Script", "DefaultStartup");
    g_Probe.m_bDefaultStartupLoaded = startup && startup->IsLoaded();
    CSceneManager* scene = GetSceneManager();
    // The menu's layer must be current and the start's layer removed. The system layer must be
    // rebuilt with a message that begins with "Test system text!".
    g_Probe.m_bMenuLayerCurrent = scene->GetCurrentLayer() == scene->FindLayer("Menu_Group");
    g_Probe.m_bStartLayerGone = !scene->FindLayer("Start_Group");
    const CSystemInfoNode* node = g_pRenderModule->GetSystemInfoNode();
    g_Probe.m_bSystemMessageRemade =
        scene->FindLayer("System") && node && node->GetMessage().Find("Test system text!") == 0;
    g_Probe.m_nDebugTextsAtEntry = DebugTexts()->GetCount();
  }
  // Shows a message in the first frame, looks for it in the second, and quits.
  void Update(float) override {
    CSystemInfoNode* node = g_pRenderModule->GetSystemInfoNode();
    // The pre-increment counts this call, so the first Update sees 1.
    if (++m_nFrames == 1) {
      const CSceneManager* scene = GetSceneManager();
      // By the first menu frame, the draw list must have room for every scene node.
      g_Probe.m_bDrawListReserved = scene->GetDrawList().GetCapacity() >= scene->GetNodeCount();
      node->AppendMessageLine("Saving.");
      node->GetInputWarning()->SetWarning(CInputWarning::WARNING_BATTERY_LOW, 1);
      node->Show();
      return;
    }
    // The message, the shown flag and the battery warning set in the first frame must all be
    // cleared by the second, so a message lasts one frame.
    g_Probe.m_bMessageCleared = node->GetMessage().IsEmpty() && !(node->m_nFlags & SCENE_NODE_SHOWN) &&
                                node->GetInputWarning()->GetKind() == CInputWarning::WARNING_NONE;
    // Lets application.Run return, which ends Play.
    EnginePostQuit();
  }

 private:
  int m_nFrames = 0;
};

// A content folder of the framework's own files, the scripts given, and a system list that
// names the listed scripts (those in preloaded loaded at once), loose or packed.
class StartContent : public testing::TestWithParam<bool> {
 protected:
  // The multi-case test calls this again before each run.
  void SetUp() override { g_Probe = SMenuProbe(); }

  void Write(const Scripts& scripts, const std::vector<std::string>& listed = kAllListed,
             const std::vector<std::string>& preloaded = {}) {
    m_pFolder.reset();
    m_pFolder = std::make_unique<CVfsFolder>();
    CVfsFolder& folder = *m_pFolder;
    folder.Add("System/Configs/SystemDictionary.xml", ReadSourceFile("Content/System/Configs/SystemDictionary.xml"));
    std::string list = "<Resources>\n";
    for (const std::string& name : listed) {
      const bool load = std::find(preloaded.begin(), preloaded.end(), name) != preloaded.end();
      // Each listed script gets its own Directory with an empty path; "Utils" not preloaded
      // becomes <Directory Path="" Load="False"><Script Name="Utils"
      // FileName="Utils"/></Directory>.
      list += "<Directory Path=\"\" Load=\"" + std::string(load ? "True" : "False") + "\"><Script Name=\"" + name +
              "\" FileName=\"" + name + "\"/></Directory>\n";
    }
    folder.Add("System/Configs/SystemResources.xml", list + "</Resources>\n");
    // Framework script files are always written, but the death cases show that a script missing
    // from the list counts as not found.
    for (const auto& [name, text] : kFrameworkScripts) folder.Add("Scripts/" + name + ".lua", text);
    for (const auto& [name, text] : scripts) folder.Add("Scripts/" + name + ".lua", text);
    // Packing comes after every file is added, so the archive holds them all.
    if (GetParam()) folder.Pack();
  }

  // The program over the folder with "Menu"; returns once it quits.
  void Play() {
    const std::string base = m_pFolder->GetTemp().GetPath() + "/" + CVfsFolder::kBase;
    // Both content roots point at the same base, with the archive flag added only when packed. The
    // lambda below captures nothing, so the roots pass through this static.
    s_Roots = {base, GetParam() ? SContentRoots::kModeGiven | SContentRoots::kArchive : SContentRoots::kModeGiven};
    TestSupport::RunEngine([](int) {
      CProbingFactory factory;
      SContentRoots roots = {s_Roots.first.c_str(), s_Roots.first.c_str(), s_Roots.second};
      CApplication application(roots, factory);
      application.RegisterState("Menu", new CProbeMenu, nullptr);
      application.Init();
      // Returns when CProbeMenu posts the quit, or, as the exit test shows, when the start state
      // ends with nothing queued.
      application.Run();
    });
  }

  static inline std::pair<std::string, uint32_t> s_Roots;
  std::unique_ptr<CVfsFolder> m_pFolder;
};

}  // namespace

TEST_P(StartContent, TheFirstStartUpWithAFileWinsAndMenuFollowsInTheFirstFrame) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> listed;
    const char* chosen;
  } kCases[] = {
      {{"UserStartup", "AppStartup", "DefaultStartup"}, kAllListed, "UserStartup"},
      {{"AppStartup", "DefaultStartup"}, kAllListed, "AppStartup"},
      {{"DefaultStartup"}, kAllListed, "DefaultStartup"},
      {{"UserStartup", "DefaultStartup"}, {"Utils", "Math", "DefaultStartup"}, "DefaultStartup"},
  };
  // One frame before the menu shows that the zero delay takes effect at once. In the last case
  // UserStartup has a file but is not listed, so DefaultStartup is chosen.
  for (const auto& c : kCases) {
    SetUp();
    Scripts scripts;
    for (const std::string& name : c.files) scripts[name] = QueuesMenu(name);
    Write(scripts, c.listed);
    Play();
    EXPECT_TRUE(g_Probe.m_bEntered) << c.chosen;
    EXPECT_EQ(g_Probe.m_szChosen, c.chosen);
    EXPECT_EQ(g_Probe.m_nFrames, 1) << c.chosen;
  }
}

TEST_P(StartContent, InMenuTheFrameworkModulesRunAndTheStartUpIsGone) {
  Write({{"DefaultStartup", QueuesMenu("DefaultStartup")}});
  Play();
  ASSERT_TRUE(g_Probe.m_bEntered);
  // Of the nine modules, physics and sound are the two not running.
  const std::vector<int32_t> running = {MODULE_ASSET,  MODULE_DEBUG,   MODULE_SAVE,  MODULE_INPUT,
                                        MODULE_SCRIPT, MODULE_NETWORK, MODULE_RENDER};
  EXPECT_EQ(g_Probe.m_aRunning, running);
  EXPECT_TRUE(g_Probe.m_bExposedFieldsNil);
  EXPECT_EQ(g_Probe.m_szRan, "Utils Math ");
  EXPECT_FALSE(g_Probe.m_bDefaultStartupLoaded) << "Start unloads the script it loaded";
}

// Debug and Render run in both states: the switch stops and starts them again.
TEST_P(StartContent, ASwitchRemakesTheSceneOfTheStateAndTheModulesAndAMessageLastsOneFrame) {
  Write({{"DefaultStartup", QueuesMenu("DefaultStartup")}});
  Play();
  ASSERT_TRUE(g_Probe.m_bEntered);
  EXPECT_TRUE(g_Probe.m_bMenuLayerCurrent);
  EXPECT_TRUE(g_Probe.m_bStartLayerGone);
  EXPECT_TRUE(g_Probe.m_bSystemMessageRemade);
  // The text the network module added in the start frame must not carry over into the menu.
  EXPECT_EQ(g_Probe.m_nDebugTextsAtEntry, 0);
  EXPECT_TRUE(g_Probe.m_bDrawListReserved);
  EXPECT_TRUE(g_Probe.m_bMessageCleared);
}

TEST_P(StartContent, AStartUpLoadedBeforeStaysLoaded) {
  Write({{"DefaultStartup", QueuesMenu("DefaultStartup")}}, kAllListed, {"DefaultStartup"});
  Play();
  ASSERT_TRUE(g_Probe.m_bEntered);
  EXPECT_TRUE(g_Probe.m_bDefaultStartupLoaded);
}

TEST_P(StartContent, MenuFollowsOnceTwoSecondsOfFrameTimeHavePassed) {
  // This start-up does not call SetStartDelay, so the default two-second delay applies.
  Write({{"DefaultStartup",
          "Startup = {}\n"
          "function Startup.new(class) return setmetatable({}, {__index = class}) end\n"
          "function Startup:SetSequence() system.AppStart:AddAppState(system.Menu, '', -1) end\n"}});
  Play();
  ASSERT_TRUE(g_Probe.m_bEntered);
  // The menu is entered in the frame whose step first brings the total to 2 s: at least 2 with
  // that step, under 2 without it.
  EXPECT_GE(g_Probe.m_fTime, 2.0f);
  EXPECT_LT(g_Probe.m_fTime - g_Probe.m_fLastStep, 2.0f);
}

TEST_P(StartContent, AStartUpThatQueuesNothingEndsInExit) {
  Write({{"DefaultStartup",
          "Startup = {}\n"
          "function Startup.new(class) return setmetatable({}, {__index = class}) end\n"
          "function Startup:SetSequence() system.AppStart:SetStartDelay(0) end\n"}});
  Play();
  EXPECT_FALSE(g_Probe.m_bEntered);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, StartContent, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });

using StartContentDeathTest = StartContent;

// The DeathTest suffix makes gtest run this suite before the others. Each case runs Play in a
// child process that must exit with code 1 and print text matching the pattern. The cases cover a
// start-up neither listed nor written, a syntax error, no Startup table, a failing new, a failing
// DoBinds, and a framework script left off the list.
TEST_P(StartContentDeathTest, BrokenStartUpsAreFatalAndNameTheScript) {
  const std::string startup =
      "Startup = {}\nfunction Startup.new(class) return setmetatable({}, {__index = class}) end\n";
  const struct {
    Scripts scripts;
    std::vector<std::string> listed;
    const char* message;
  } kCases[] = {
      {{}, {"Utils", "Math"}, "Start-up script \"DefaultStartup\" not found\\."},
      {{{"DefaultStartup", "Startup = {"}}, kAllListed, "Script error: .*DefaultStartup\\.lua"},
      {{{"DefaultStartup", "Other = {}"}}, kAllListed, "Script error: .*DefaultStartup\\.lua"},
      {{{"DefaultStartup", "Startup = {}\nfunction Startup.new() error('no start') end\n"}},
       kAllListed,
       "Script error: .*DefaultStartup\\.lua.*no start"},
      {{{"DefaultStartup", startup + "function Startup:DoBinds() error('no binds') end\n"}},
       kAllListed,
       "Script error: .*DefaultStartup\\.lua.*no binds"},
      {{{"DefaultStartup", startup}}, {"Math", "DefaultStartup"}, "Script \"Utils\" not found\\."},
      {{{"DefaultStartup", startup}}, {"Utils", "DefaultStartup"}, "Script \"Math\" not found\\."},
  };
  for (const auto& c : kCases) {
    Write(c.scripts, c.listed);
    EXPECT_EXIT(Play(), testing::ExitedWithCode(1), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, StartContentDeathTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });

// The start state by itself: its delay, its requests and its command line.
namespace {

class CStartRecordingApplication : public CAppEventHandler<CApplicationEvent> {
 public:
  void OnEvent(const CApplicationEvent& event) override { m_aEvents.push_back(event); }
  std::vector<CApplicationEvent> m_aEvents;
};

}  // namespace

TEST(StartState, FinishesInTheFrameThatUsesUpItsDelay) {
  const char* const arguments[] = {"-window", "-level", "3"};
  CAS_Start start(3, arguments);
  // Each argument is followed by a space, including the last.
  EXPECT_EQ(start.GetCommandLine(), "-window -level 3 ");
  CStartRecordingApplication application;
  start.Register(&application, nullptr, nullptr, 0);
  start.Reset();
  // With the default two-second delay, 0.5 + 0.5 + 0.5 + 0.49 = 1.99 s sends nothing, and the next
  // 0.01 s finishes the state.
  for (const float dt : {0.5f, 0.5f, 0.5f, 0.49f}) start.PostUpdate(dt);
  EXPECT_TRUE(application.m_aEvents.empty());
  start.PostUpdate(0.01f);
  ASSERT_EQ(application.m_aEvents.size(), 1u);
  EXPECT_EQ(application.m_aEvents[0].m_nKind, AE_STATE_FINISHED);

  // After Reset, a delay of 0 finishes in the first PostUpdate, even with a zero step.
  start.SetStartDelay(0.0f);
  start.Reset();
  start.PostUpdate(0.0f);
  EXPECT_EQ(application.m_aEvents.size(), 2u);

  // The request is sent at once, carrying the target id, the argument and the duration.
  start.AddAppState(5, "level 2", 3.5f);
  const CApplicationEvent& added = application.m_aEvents.back();
  EXPECT_EQ(added.m_nKind, AE_ADD_STATE);
  EXPECT_EQ(added.m_nTargetState, 5);
  EXPECT_EQ(added.m_szArgument, "level 2");
  EXPECT_FLOAT_EQ(added.m_fDuration, 3.5f);
}

// Each request holds its argument until its turn: one start-up queues a bounded number of
// them, and the one past the bound is a script error naming the binding.
TEST(StartState, QueuesABoundedNumberOfStatesPerStartUp) {
  CAS_Start start(0, nullptr);
  CStartRecordingApplication application;
  start.Register(&application, nullptr, nullptr, 0);
  // Static because the callback lambda captures nothing; cleared so that a repeated run starts
  // empty.
  static std::vector<std::string> errors;
  errors.clear();
  SetScriptErrorCallback([](const char* text) { errors.push_back(text); });
  // One call past the bound: the first kMaxQueuedStates calls send events and the extra one
  // reports the error instead.
  for (int i = 0; i <= CAS_Start::kMaxQueuedStates; ++i) start.AddAppState(5, "", -1.0f);
  // Restored before the asserts, so a failing assert cannot leave the callback in place.
  ResetScriptErrorCallback();
  EXPECT_EQ(application.m_aEvents.size(), static_cast<size_t>(CAS_Start::kMaxQueuedStates));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("AddAppState: more than 64 states queued by one start-up"), std::string::npos) << errors[0];
}
