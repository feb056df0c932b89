// Decoding a ten-second stereo Ogg Vorbis file through the decoder and the disk file
// callbacks, against libvorbisfile's ov_read alone on the same file.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Fulcra/Sound/COggDecoder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

namespace {

const int kBlockBytes = 65536;

const std::string& OggFile() {
  // The lambda runs once. It encodes ten seconds of stereo at 44,100 Hz, with a 440 Hz tone on the
  // left and 660 Hz on the right, into the system's temporary folder.
  static const std::string kPath = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "pannato-bench-decode.ogg").string();
    const std::vector<int16_t> tone = MakeTone(440, 10.0, 44100, 0.5);
    SaveBytes(path.c_str(), EncodeOggVorbis(Interleave(tone, MakeTone(660, 10.0, 44100, 0.5)), 2, 44100));
    return path;
  }();
  return kPath;
}

// Uses the total from the last iteration; for the baseline's 16-bit stereo that is 10 × 44,100 × 2
// × 2 = 1,764,000 bytes.
void ReportPcmBytes(benchmark::State& state, int64_t bytes) { state.SetBytesProcessed(state.iterations() * bytes); }

}  // namespace

static void BM_OggDecode(benchmark::State& state) {
  AudioFileCallbacks callbacks;
  SetDiskAudioCallbacks(&callbacks);
  std::vector<char> block(kBlockBytes);
  int64_t total = 0;
  for (auto _ : state) {
    // A new decoder is built and opened in each iteration, so opening the file is part of the
    // timed work.
    COggDecoder decoder(callbacks);
    decoder.Open(OggFile().c_str());
    total = 0;
    while (int bytes = decoder.Decode(block.data(), kBlockBytes)) total += bytes;
  }
  ReportPcmBytes(state, total);
}
BENCHMARK(BM_OggDecode)->Unit(benchmark::kMillisecond);

static void BM_OggDecode_Baseline(benchmark::State& state) {
  std::vector<char> block(kBlockBytes);
  int64_t total = 0;
  for (auto _ : state) {
    OggVorbis_File file;
    ov_fopen(OggFile().c_str(), &file);
    total = 0;
    int section = 0;
    // The arguments ask for little-endian, 2-byte, signed samples; ov_read returns 0 at the end of
    // the stream and a negative value on error, which stops the loop.
    while (long bytes = ov_read(&file, block.data(), kBlockBytes, 0, 2, 1, &section)) {
      if (bytes < 0) break;
      total += bytes;
    }
    ov_clear(&file);
  }
  ReportPcmBytes(state, total);
}
BENCHMARK(BM_OggDecode_Baseline)->Unit(benchmark::kMillisecond);
