// 2D batch throughput: textured quads submitted to the 2D triangle batch and drawn, in the
// offscreen GL context (llvmpipe), per second.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

// Small quads spread over the virtual screen, one batch a frame.
void DrawFrames(benchmark::State& state) {
  CTextureManager manager("");
  const uint32_t texels[4] = {0xFFFF8040, 0xFF40FF80, 0xFF8040FF, 0xFFFFFFFF};
  TextureRecord* texture = manager.CreateFromPixels("bench", 2, 2, reinterpret_cast<const uint8_t*>(texels), true);
  const int64_t quads = state.range(0);
  for (auto _ : state) {
    RenderBegin();
    TriBatch2D_Begin(texture);
    for (int64_t i = 0; i < quads; ++i) {
      const float x = 1792 + float(i * 37 % 500), y = 1792 + float(i * 53 % 500);
      TriBatch2D_AddQuad(128, 128, 128, 128, {x, y}, {x, y + 8}, {x + 8, y + 8}, {x + 8, y});
    }
    TriBatch2D_End();
    RenderEnd();
  }
  state.SetItemsProcessed(state.iterations() * quads);
  manager.Release(texture);
}

}  // namespace

static void BM_TriBatch2DQuads(benchmark::State& state) {
  RunInStartedEngine([&] { DrawFrames(state); });
}
BENCHMARK(BM_TriBatch2DQuads)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
