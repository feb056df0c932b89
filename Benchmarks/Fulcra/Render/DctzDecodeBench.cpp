// Decoding a 1024 x 1024 DCTZ texture, against libjpeg-turbo decoding the same picture as
// a JPEG of about the same quality (4:2:0 chroma like DCTZ).
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/JpegBaseline.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kSize = 1024;
// Quality at which the JPEG's error on this picture is close to the DCTZ file's.
const int kJpegQuality = 90;

const SRgbaImage& Picture() {
  static const SRgbaImage kPicture = PaintLandscape(kSize, kSize);
  return kPicture;
}

}  // namespace

static void BM_DctzDecode1024(benchmark::State& state) {
  const std::vector<uint8_t> file = WriteDCTZ(Picture());
  for (auto _ : state) {
    STextureImage image = DecodeDCTZ(file.data(), file.size(), "bench.DCTZ");
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DctzDecode1024)->Unit(benchmark::kMillisecond);

static void BM_DctzDecode1024_Baseline(benchmark::State& state) {
  const std::vector<uint8_t> file = WriteJPEG(Picture(), {kJpegQuality});
  for (auto _ : state) {
    std::vector<uint8_t> pixels;
    DecodeJpegToRgb(file, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DctzDecode1024_Baseline)->Unit(benchmark::kMillisecond);
