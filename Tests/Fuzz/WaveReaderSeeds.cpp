// WAVE files of every layout the writer makes.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

namespace {

// Four tone waves at 22050 Hz, mono and stereo, each at 8 and 16 bits. A last, tiny 8-bit mono
// wave holds three samples of 128 at 11025 Hz.
std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint16_t channels : {1, 2}) {
    for (uint16_t bits : {8, 16}) {
      seeds.push_back(MakeWave(channels, 22050, bits, ToPcm(MakeTone(440, 0.01, 22050, 0.5), channels, bits)));
    }
  }
  seeds.push_back(MakeWave(1, 11025, 8, std::vector<uint8_t>(3, 128)));
  return seeds;
}

const FuzzSeeds kSeeds("WaveReaderFuzz", MakeSeeds);

}  // namespace
