// Decoding a 1024 x 1024 JPT texture (colour and alpha) with the framework's JPEG decoder,
// against libjpeg-turbo decoding the same two streams to RGB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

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
  static const SJptStreams kStreams = [] {
    SRgbaImage picture = PaintLandscape(kSize, kSize);
    const SRgbaImage glow = PaintGlow(kSize, kSize);
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = glow.rgba[i];
    return SJptStreams{WriteJPEG(picture), WriteAlphaJPEG(picture)};
  }();
  return kStreams;
}

void DecodeToRgb(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(file.data()), file.size());
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  pixels.resize(size_t(info.output_width) * info.output_height * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {pixels.data() + size_t(info.output_scanline) * info.output_width * info.output_components};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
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
  std::vector<uint8_t> colour, alpha;
  for (auto _ : state) {
    DecodeToRgb(streams.colour, colour);
    DecodeToRgb(streams.alpha, alpha);
    benchmark::DoNotOptimize(colour.data());
    benchmark::DoNotOptimize(alpha.data());
  }
}
BENCHMARK(BM_JptDecode1024_Baseline)->Unit(benchmark::kMillisecond);
