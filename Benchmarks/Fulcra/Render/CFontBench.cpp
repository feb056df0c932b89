// Text throughput: a 2,000-character paragraph laid out, printed and drawn, against the
// same number of plain quads through the 2D triangle batch, both in the offscreen GL
// context (llvmpipe), in characters (quads) per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchContent.h"
#include "BenchEngine.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

const int kCharacters = 2000;

// Words of 2 to 9 letters, a space after each, cut at 2,000 characters.
std::string Paragraph() {
  std::string text;
  for (int word = 0; text.size() < kCharacters; ++word) {
    for (int letter = 0; letter < 2 + word * 7 % 8; ++letter) text += char('a' + (word * 5 + letter * 3) % 26);
    text += ' ';
  }
  text.resize(kCharacters);
  return text;
}

void PrintFrames(benchmark::State& state) {
  CBenchTextures textures;
  CFont font;
  font.Load("bench.fnt");
  font.SetScale(0.1f);
  font.SetWrapWidth(500);
  font.SetPosition(1800, 1800);
  const std::string text = Paragraph();
  for (auto _ : state) {
    RenderBegin();
    font.Printf("%s", text.c_str());
    font.Flush();
    RenderEnd();
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

// The same number of glyph-sized quads, placed as the paragraph's lines would be.
void DrawQuadFrames(benchmark::State& state) {
  CTextureManager manager("");
  const uint32_t texels[4] = {0xFFFFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0xFFFFFFFF};
  TextureRecord* texture = manager.CreateFromPixels("bench", 2, 2, reinterpret_cast<const uint8_t*>(texels), true);
  for (auto _ : state) {
    RenderBegin();
    TriBatch2D_Begin(texture);
    for (int i = 0; i < kCharacters; ++i) {
      const float x = 1800 + float(i % 80 * 6), y = 1800 + float(i / 80 * 10);
      TriBatch2D_AddQuad(128, 128, 128, 128, {x, y}, {x, y + 8}, {x + 5, y + 8}, {x + 5, y});
    }
    TriBatch2D_End();
    RenderEnd();
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
  manager.Release(texture);
}

}  // namespace

static void BM_FontParagraph(benchmark::State& state) {
  CBenchContent content("font-bench");
  if (!SaveFont(content.GetPath("bench.fnt").string(), RasterizeFont(SFontRasterOptions())))
    fprintf(stderr, "CFontBench: can't write the font\n");
  RunInStartedEngine([&] { PrintFrames(state); });
}
BENCHMARK(BM_FontParagraph)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_FontParagraph_Baseline(benchmark::State& state) {
  RunInStartedEngine([&] { DrawQuadFrames(state); });
}
BENCHMARK(BM_FontParagraph_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
