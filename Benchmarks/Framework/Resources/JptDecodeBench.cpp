// Decoding a 1024 x 1024 JPT texture (colour and alpha) with the framework's JPEG decoder,
// against libjpeg-turbo decoding the same two streams to RGB.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/JpegBaseline.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kSize = 1024;

struct SJptStreams {
  std::vector<uint8_t> colour;
  std::vector<uint8_t> alpha;
};

// A photo-like picture with a soft round alpha.
const SJptStreams& Streams() {
  static const SRgbaImage kPicture = PaintFadedLandscape(kSize, kSize);
  static const SJptStreams kStreams{WriteJPEG(kPicture), WriteAlphaJPEG(kPicture)};
  return kStreams;
}

}  // namespace

static void BM_JptDecode1024(benchmark::State& state) {
  const SJptStreams& streams = Streams();
  CJpegDecoder decoder;
  for (auto _ : state) {
    decoder.SetColourSource(streams.colour.data(), streams.colour.size());
    decoder.SetAlphaSource(streams.alpha.data(), streams.alpha.size());
    benchmark::DoNotOptimize(decoder.Decode());
    decoder.Reset();
  }
}
BENCHMARK(BM_JptDecode1024)->Unit(benchmark::kMillisecond);

static void BM_JptDecode1024_Baseline(benchmark::State& state) {
  const SJptStreams& streams = Streams();
  for (auto _ : state) {
    std::vector<uint8_t> colour, alpha;
    DecodeJpegToRgb(streams.colour, colour);
    DecodeJpegToRgb(streams.alpha, alpha);
    benchmark::DoNotOptimize(colour.data());
    benchmark::DoNotOptimize(alpha.data());
  }
}
BENCHMARK(BM_JptDecode1024_Baseline)->Unit(benchmark::kMillisecond);
