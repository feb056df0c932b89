/*
 * Synthesises the demo's sounds: effects become mono 16-bit WAVE files at 44,100 Hz, built from
 * tones and a noise burst that Join strings together, and music becomes mono Ogg Vorbis at 22,050
 * Hz, rendered from tune descriptions by ComposeTune. Every sound is generated here from numbers
 * alone, so the output is fixed by the arguments and seeds.
 */
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/Tune.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

namespace {

const uint32_t kEffectRate = 44100;
const uint32_t kMusicRate = 22050;
const float kMusicQuality = 0.0f;

// Appends the parts end to end in the order given, with no gap or crossfade between them.
std::vector<int16_t> Join(const std::vector<std::vector<int16_t>>& parts) {
  std::vector<int16_t> joined;
  for (const std::vector<int16_t>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

SArchiveFile Effect(const char* path, const std::vector<int16_t>& mono) {
  // The channel count and bit depth given to ToPcm must match those written into the WAVE header,
  // or the samples would be read at the wrong size.
  return {path, MakeWave(1, kEffectRate, 16, ToPcm(mono, 1, 16))};
}

SArchiveFile Music(const char* path, const STune& tune) {
  // The tune is rendered and encoded at the same rate, kMusicRate, so it plays back at the pitch
  // and tempo it was composed at.
  return {path, EncodeOggVorbis(ComposeTune(tune, kMusicRate), 1, kMusicRate, kMusicQuality)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoSounds() {
  return {
      Effect("Sounds/buzz.wav",
             Join({MakeTone(330, 0.1, kEffectRate, 0.5, true), MakeTone(220, 0.15, kEffectRate, 0.5, true)})),
      Effect("Sounds/click.wav", MakeTone(2000, 0.03, kEffectRate, 0.4, true)),
      Effect("Sounds/burst.wav", MakeNoiseBurst(0.15, kEffectRate, 0.5, 7)),
      Effect("Sounds/chime.wav",
             Join({MakeTone(880, 0.12, kEffectRate, 0.4, true), MakeTone(1320, 0.2, kEffectRate, 0.4, true)})),
      // Each in a key and a tempo of its own: the menu's calm, the kitchen's quicker by the day.
      Music(
          "Music/menu.ogg",
          {.m_nRoot = 60, .m_bMinor = false, .m_fBeatsPerMinute = 90, .m_nBars = 16, .m_nSeed = 11, .m_bDrums = false}),
      Music(
          "Music/cook1.ogg",
          {.m_nRoot = 62, .m_bMinor = false, .m_fBeatsPerMinute = 120, .m_nBars = 24, .m_nSeed = 23, .m_bDrums = true}),
      Music(
          "Music/cook2.ogg",
          {.m_nRoot = 57, .m_bMinor = true, .m_fBeatsPerMinute = 132, .m_nBars = 24, .m_nSeed = 37, .m_bDrums = true}),
      Music(
          "Music/cook3.ogg",
          {.m_nRoot = 65, .m_bMinor = false, .m_fBeatsPerMinute = 150, .m_nBars = 28, .m_nSeed = 41, .m_bDrums = true}),
  };
}
