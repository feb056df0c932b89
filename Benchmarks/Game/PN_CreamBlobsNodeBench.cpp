// The mini game's cream blobs node drawing a full pool of 2,048 blobs, against the same
// 2,048 quads added to the 3D triangle batch in a plain loop with the same texture, in the
// offscreen GL context under the menu camera, in frames per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchContent.h"
#include "BenchStage.h"
#include "Fulcra/Render/CTriangle3D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Game/PN_CreamBlobsNode.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Tools/ContentBuilder/Writers/DemoMiniGame.h"

namespace {

// The blobs in a grid over the surface.
std::vector<Vector3> BlobPlaces() {
  std::vector<Vector3> places;
  for (int i = 0; i < Pannato::CCreamBlobsNode::kCapacity; ++i) {
    places.push_back({-0.95f + float(i % 64) * 0.03f, -0.95f + float(i / 64) * 0.06f, 0.0f});
  }
  return places;
}

void AddQuadsPlainly(TextureRecord* texture, const std::vector<Vector3>& places) {
  const float half = Pannato::CCreamBlobsNode::kSize / 2;
  TriBatch3D_Begin(texture);
  for (const Vector3& p : places) {
    TriBatch3D_AddQuad({p.x - half, p.y - half, 0.0f}, {p.x - half, p.y + half, 0.0f}, {p.x + half, p.y + half, 0.0f},
                       {p.x + half, p.y - half, 0.0f});
  }
  TriBatch3D_End();
}

void DrawFrames(benchmark::State& state, bool baseline) {
  SBenchStage stage;
  Pannato::CCreamBlobsNode node;
  node.Init();
  const std::vector<Vector3> places = BlobPlaces();
  for (const Vector3& p : places) node.AddBlob(p.x, p.y);
  TextureRecord* texture = Pannato::ResidentJptTexture("minigame_blob");
  CullOff();  // the node turns culling off while it draws; the baseline draws the same quads
  auto drawFrame = [&] {
    RenderBegin();
    stage.m_Camera.Apply();
    if (baseline) {
      AddQuadsPlainly(texture, places);
    } else {
      node.Render();
    }
    RenderEnd();
  };
  drawFrame();  // the first frame also compiles the shaders and uploads the texture
  for (auto _ : state) drawFrame();
}

void Run(benchmark::State& state, bool baseline) {
  CBenchContent content("blobs-bench");
  for (const SArchiveFile& file : MakeDemoMiniGame()) content.Write(file.m_szPath, file.m_aData);
  const std::string list = "<Resources><TextureJpt Name='minigame_blob' FileName='minigame_blob'/></Resources>";
  content.Write("Bench.xml", {list.begin(), list.end()});
  RunInStartedEngine([&] { DrawFrames(state, baseline); });
}

}  // namespace

static void BM_CreamBlobsNodeRender(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_CreamBlobsNodeRender)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CreamBlobsNodeRender_Baseline(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_CreamBlobsNodeRender_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
