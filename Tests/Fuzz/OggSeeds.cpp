// Ogg Vorbis files of the layouts the writer makes: mono and stereo, two rates, two
// qualities.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint32_t rate : {22050u, 44100u}) {
    const std::vector<int16_t> tone = MakeTone(440, 0.05, rate, 0.5, true);
    seeds.push_back(EncodeOggVorbis(tone, 1, rate, -0.1f));
    seeds.push_back(EncodeOggVorbis(Interleave(tone, MakeTone(660, 0.05, rate, 0.3)), 2, rate, 0.4f));
  }
  return seeds;
}

const FuzzSeeds kSeeds("OggFuzz", MakeSeeds);

}  // namespace
