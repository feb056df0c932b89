// The application's frame in an empty menu against a bare engine frame, and the start-up
// (modules, system list, framework scripts, start-up script) against reading its files, in
// the offscreen GL context.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "BenchContent.h"
#include "BenchEngine.h"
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

// The files in a temporary folder while it lives; the application mounts it.
class CProgramFiles {
 public:
  CProgramFiles() : m_Content("application", false), m_szRoot(m_Content.GetRoot()) {
    for (const auto& [path, text] : kFiles) m_Content.Write(path, {text, text + strlen(text)});
  }
  SContentRoots GetRoots() const { return {m_szRoot.c_str(), m_szRoot.c_str(), SContentRoots::kModeGiven}; }

 private:
  CBenchContent m_Content;
  std::string m_szRoot;
};

const int kWarmUpFrames = 2;

// "Menu": each of its frames is one iteration.
class CTimedMenu : public IApplicationState {
 public:
  explicit CTimedMenu(benchmark::State& state) : m_State(state) {
    m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_SAVE, MODULE_RENDER};
  }
  void Update(float) override {
    if (!m_State.KeepRunning()) EnginePostQuit();
  }

 private:
  benchmark::State& m_State;
};

void RunMenu(benchmark::State& state, const CProgramFiles& files) {
  CFrameworkFactory factory;
  CApplication application(files.GetRoots(), factory);
  application.RegisterState("Menu", new CTimedMenu(state), nullptr);
  application.Init();
  application.Run();
}

// After as many frames as the menu has behind it when its first frame is timed.
void RunBareFrames(benchmark::State& state) {
  for (int frame = 0; frame < kWarmUpFrames; ++frame) BareEngineFrame();
  for (auto _ : state) BareEngineFrame();
}

void StartUp(benchmark::State& state, const CProgramFiles& files) {
  CFrameworkFactory factory;
  for (auto _ : state) {
    CApplication application(files.GetRoots(), factory);
    application.RegisterState("Menu", new CTimedMenu(state), nullptr);
    application.Init();
  }
}

// Every file the start-up reads, read whole through a file system over the same folder.
void ReadStartUpFiles(benchmark::State& state, const CProgramFiles& files) {
  char buffer[4096];
  for (auto _ : state) {
    SetUpFileSystem(files.GetRoots());
    for (const auto& [path, text] : kFiles) {
      SVFSFile* file = CVFS::Get()->Open(path, EContentKind::Document);
      benchmark::DoNotOptimize(CVFS::Get()->Read(file, buffer, CVFS::Get()->GetSize(file), false));
      CVFS::Get()->Close(file);
    }
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
  }
}

// The body over the program's files, inside the engine's entry.
void RunOverFiles(const std::function<void(const CProgramFiles&)>& body) {
  const CProgramFiles files;
  RunInEngine([&] { body(files); });
}

}  // namespace

static void BM_ApplicationMenuFrame(benchmark::State& state) {
  RunOverFiles([&](const CProgramFiles& files) { RunMenu(state, files); });
}
BENCHMARK(BM_ApplicationMenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_ApplicationMenuFrame_Baseline(benchmark::State& state) {
  RunInStartedEngine([&] { RunBareFrames(state); });
}
BENCHMARK(BM_ApplicationMenuFrame_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_ApplicationStartUp(benchmark::State& state) {
  RunOverFiles([&](const CProgramFiles& files) { StartUp(state, files); });
}
BENCHMARK(BM_ApplicationStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ApplicationStartUp_Baseline(benchmark::State& state) {
  RunOverFiles([&](const CProgramFiles& files) { ReadStartUpFiles(state, files); });
}
BENCHMARK(BM_ApplicationStartUp_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
