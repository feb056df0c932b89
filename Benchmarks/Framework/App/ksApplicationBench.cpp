// The application's frame in an empty menu against a bare engine frame, and the start-up
// (modules, system list, framework scripts, start-up script) against reading its files, in
// the offscreen GL context.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/RenderStates.h"

using namespace Kestrom;

namespace {

// The program's files: the framework's lists and scripts and a start-up that queues "Menu"
// at once, without a frame-rate limit.
const std::pair<const char*, const char*> kFiles[] = {
    {"System/Configs/SystemDictionary.xml", "<Dictionary/>"},
    {"System/Configs/SystemResources.xml",
     "<Resources><Directory Path=\"\" Load=\"False\">"
     "<Script Name=\"Utils\" FileName=\"Utils\"/><Script Name=\"Math\" FileName=\"Math\"/>"
     "<Script Name=\"DefaultStartup\" FileName=\"DefaultStartup\"/></Directory></Resources>"},
    {"Scripts/Utils.lua", "function mergef(instance, class) return instance end\n"},
    {"Scripts/Math.lua", "function lerp(a, b, t) return a + (b - a) * t end\n"},
    {"Scripts/DefaultStartup.lua",
     "Startup = {}\n"
     "function Startup.new(class) return setmetatable({}, {__index = class}) end\n"
     "function Startup:SetSequence()\n"
     "  system.AppStart:AddAppState(system.Menu, '', -1)\n"
     "  system.AppStart:SetStartDelay(0)\n"
     "end\n"
     "function Startup:ConfigureApp() system.AppConfig:SetFPSLimitI(2) end\n"},
};

// The files in a temporary folder while it lives.
class CProgramFiles {
 public:
  CProgramFiles() {
    std::string pattern = "/tmp/pannato-application-XXXXXX";
    m_Folder = mkdtemp(pattern.data()) ? pattern : "/tmp";
    for (const auto& [path, text] : kFiles) {
      const std::filesystem::path file = m_Folder / "Content" / path;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << text;
    }
    m_szRoot = (m_Folder / "Content").string();
  }
  ~CProgramFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
  }
  SContentRoots GetRoots() const { return {m_szRoot.c_str(), m_szRoot.c_str(), SContentRoots::kModeGiven}; }

 private:
  std::filesystem::path m_Folder;
  std::string m_szRoot;
};

const int kWarmUpFrames = 2;

benchmark::State* g_pState = nullptr;
CProgramFiles* g_pFiles = nullptr;

// "Menu": each of its frames is one iteration.
class CTimedMenu : public IApplicationState {
 public:
  CTimedMenu() { m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_SAVE, MODULE_RENDER}; }
  void Update(float) override {
    if (!g_pState->KeepRunning()) EnginePostQuit();
  }
};

void RunMenu(int) {
  CFrameworkFactory factory;
  CApplication application(g_pFiles->GetRoots(), factory);
  application.RegisterState("Menu", new CTimedMenu, nullptr);
  application.Init();
  application.Run();
}

void BareFrame() {
  EngineUpdate();
  if (RenderBegin()) {
    ClearScreen();
    EnginePresentFrame();
  }
}

// After as many frames as the menu has behind it when its first frame is timed.
void RunBareFrames(int) {
  EngineInit();
  for (int frame = 0; frame < kWarmUpFrames; ++frame) BareFrame();
  for (auto _ : *g_pState) BareFrame();
  EngineDeinit();
}

void StartUp(int) {
  CFrameworkFactory factory;
  for (auto _ : *g_pState) {
    CApplication application(g_pFiles->GetRoots(), factory);
    application.RegisterState("Menu", new CTimedMenu, nullptr);
    application.Init();
  }
}

// Every file the start-up reads, read whole through a file system over the same folder.
void ReadStartUpFiles(int) {
  char buffer[4096];
  for (auto _ : *g_pState) {
    SetUpFileSystem(g_pFiles->GetRoots());
    for (const auto& [path, text] : kFiles) {
      SVFSFile* file = CVFS::Get()->Open(path);
      benchmark::DoNotOptimize(CVFS::Get()->Read(file, buffer, CVFS::Get()->GetSize(file), false));
      CVFS::Get()->Close(file);
    }
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
  }
}

void RunInEngine(benchmark::State& state, GameMainFunction body) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  CProgramFiles files;
  g_pFiles = &files;
  g_pState = &state;
  const char* const arguments[] = {"Pannato"};
  EngineMain(1, arguments, body);
  g_pState = nullptr;
  g_pFiles = nullptr;
}

}  // namespace

static void BM_ApplicationMenuFrame(benchmark::State& state) { RunInEngine(state, RunMenu); }
BENCHMARK(BM_ApplicationMenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_ApplicationMenuFrame_Baseline(benchmark::State& state) { RunInEngine(state, RunBareFrames); }
BENCHMARK(BM_ApplicationMenuFrame_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_ApplicationStartUp(benchmark::State& state) { RunInEngine(state, StartUp); }
BENCHMARK(BM_ApplicationStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ApplicationStartUp_Baseline(benchmark::State& state) { RunInEngine(state, ReadStartUpFiles); }
BENCHMARK(BM_ApplicationStartUp_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
