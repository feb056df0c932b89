// One serving frame of the first demo day in the program over the demo content (the three
// customers waiting at the counter, a ham on the grill): the game state's Update and
// PostUpdate and the scene drawn and presented, against the same scene drawn and presented
// alone, in the offscreen GL context.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchContent.h"
#include "BenchProgram.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_CustomerManager.h"
#include "Src/Game/PN_FoodTransformator.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"

namespace {

const float kStep = 1.0f / 60.0f;

// "Game" at once, without the splash and without a frame-rate limit.
const char* const kStartup =
    "Startup = class()\n"
    "function Startup:SetSequence() system.AppStart:AddAppState(system.Game, '', -1) end\n"
    "function Startup:ConfigureApp() system.AppConfig:SetFPSLimitI(2) end\n";

void DrawScene() {
  if (!RenderBegin()) return;
  ClearScreen();
  ResetDepthAndBlendStates();
  CullOn();
  GetCurrentCamera()->Apply();
  Kestrom::GetSceneManager()->Render();
  EnginePresentFrame();
}

// The run's steps, one a pump of the program: once "Game" serves its first day, the
// customers are called to the counter and the ham put on a grill; once they all wait, the
// timed frames run within one pump and the program quits.
struct SServingBench {
  benchmark::State* m_pState = nullptr;
  Pannato::CGame* m_pGame = nullptr;
  bool m_bBaseline = false;
  bool m_bSetUp = false;
};
SServingBench g_Bench;

bool AllWaiting(const Pannato::CLevelData& level) {
  const std::vector<Pannato::CCustomer*>& customers = level.GetCustomers();
  return std::all_of(customers.begin(), customers.end(),
                     [](const Pannato::CCustomer* c) { return c->m_nState == Pannato::CCustomer::kStateWaiting; });
}

void SetUpCounter(Pannato::CGame& game) {
  for (size_t i = 0; i < game.GetLevelData()->GetCustomers().size(); ++i) game.GetCustomerManager()->SpawnCustomer();
  Pannato::CIngredientSlot& ham = *game.GetLevelData()->FindSpawner("HamRaw");
  game.GetLevelData()->GetDevices()[0]->Put(ham.Take());
}

void TimeFrames() {
  Pannato::CGame& game = *g_Bench.m_pGame;
  for (auto _ : *g_Bench.m_pState) {
    if (!g_Bench.m_bBaseline) {
      game.Update(kStep);
      game.PostUpdate(kStep);
    }
    DrawScene();
  }
}

void Step() {
  SServingBench& bench = g_Bench;
  if (Kestrom::GetLoadScreen() || bench.m_pGame->GetGameState() != Pannato::CGame::GS_SERVING) return;
  if (!bench.m_bSetUp) {
    bench.m_bSetUp = true;
    SetUpCounter(*bench.m_pGame);
    return;
  }
  if (!AllWaiting(*bench.m_pGame->GetLevelData())) return;
  TimeFrames();
  SetPumpHook(nullptr);
  EnginePostQuit();
}

void Run(benchmark::State& state, bool baseline) {
  const CBenchContent content("game-bench", false);
  std::filesystem::copy(PANNATO_DEMO_CONTENT, content.GetRoot(), std::filesystem::copy_options::recursive);
  content.Write("Scripts/AppStartup.lua", {kStartup, kStartup + strlen(kStartup)});
  RunProgram(
      content.GetRoot(),
      [&](const SGameStates& states) {
        g_Bench = {&state, states.m_pGame, baseline};
      },
      Step);
}

}  // namespace

static void BM_GameServingFrame(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_GameServingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void BM_GameServingFrame_Baseline(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GameServingFrame_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
