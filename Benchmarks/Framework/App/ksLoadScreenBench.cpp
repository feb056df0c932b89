// A state entry that creates 64 textures of 256 x 256 from a resource list while a loading
// screen draws on its own thread, against the same entry without a loading screen, in the
// offscreen GL context.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchContent.h"
#include "BenchEngine.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksLoading.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

const int kTextures = 64;
const int kSize = 256;

class CDefaultScreen : public CLoadScreen {
 public:
  void Init() override {}
  void Draw() override { DrawDefault(); }
};

void WriteContent(const CBenchContent& content) {
  SRgbaImage picture(kSize, kSize);
  std::string list = "<Resources>\n";
  for (int i = 0; i < kTextures; ++i) {
    for (size_t t = 0; t < picture.rgba.size(); ++t) picture.rgba[t] = static_cast<uint8_t>(t * 13 + i);
    const std::string name = "Picture" + std::to_string(i);
    content.Write("Textures/" + name + ".MPT", WriteMPT(picture));
    list += "  <Texture Name=\"" + name + "\" FileName=\"" + name + "\"/>\n";
  }
  list += "</Resources>\n";
  content.Write("List.xml", std::vector<uint8_t>(list.begin(), list.end()));
}

// Each entry: the driver started, the list's textures made, the driver stopped, then the
// state's resources released (untimed).
void EnterStates(benchmark::State& state, Kestrom::CBaseLoading* driver) {
  const CBenchContent content("loadscreen");
  WriteContent(content);
  CBenchTextures textures;
  for (auto _ : state) {
    auto* manager = new Kestrom::CResourceManager();
    manager->AddLoader("Texture", new Kestrom::CResTextureLoader);
    if (driver) driver->Start();
    Kestrom::CResourcesXMLLoader(manager).LoadList("List.xml");
    if (driver) driver->Stop();
    state.PauseTiming();
    delete manager;
    state.ResumeTiming();
  }
}

void RunEntries(benchmark::State& state, Kestrom::CBaseLoading* driver) {
  RunInStartedEngine([&] { EnterStates(state, driver); });
}

}  // namespace

static void BM_StateEntryWithLoadingScreen(benchmark::State& state) {
  Kestrom::CLoading<CDefaultScreen> driver;
  RunEntries(state, &driver);
}
BENCHMARK(BM_StateEntryWithLoadingScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StateEntryWithLoadingScreen_Baseline(benchmark::State& state) { RunEntries(state, nullptr); }
BENCHMARK(BM_StateEntryWithLoadingScreen_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
