#include "Tools/ContentBuilder/Writers/DemoSounds.h"

#include <cmath>

#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

namespace {

const uint32_t kEffectRate = 44100;
const uint32_t kMusicRate = 22050;
const double kNoteSeconds = 0.25;
const float kMusicQuality = 0.0f;

double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<int16_t> Join(const std::vector<std::vector<int16_t>>& parts) {
  std::vector<int16_t> joined;
  for (const std::vector<int16_t>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// Each note of the melody over the same note two octaves down.
std::vector<int16_t> MakeTune(const std::vector<int>& notes) {
  std::vector<std::vector<int16_t>> parts;
  for (int note : notes) {
    std::vector<int16_t> tone = MakeTone(NoteFrequency(note), kNoteSeconds, kMusicRate, 0.35, true);
    const std::vector<int16_t> bass = MakeTone(NoteFrequency(note - 24), kNoteSeconds, kMusicRate, 0.2, true);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(tone[i] + bass[i]);
    parts.push_back(std::move(tone));
  }
  return Join(parts);
}

SArchiveFile Effect(const char* path, const std::vector<int16_t>& mono) {
  return {path, MakeWave(1, kEffectRate, 16, ToPcm(mono, 1, 16))};
}

SArchiveFile Music(const char* path, const std::vector<int>& notes) {
  return {path, EncodeOggVorbis(MakeTune(notes), 1, kMusicRate, kMusicQuality)};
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
      Music("Music/menu.ogg", {60, 64, 67, 72, 67, 64, 60, 64, 65, 69, 72, 77, 72, 69, 65, 67}),
      Music("Music/cook1.ogg", {62, 66, 69, 74, 69, 66, 62, 57, 59, 62, 67, 71, 67, 62, 59, 57}),
      Music("Music/cook2.ogg", {57, 60, 64, 69, 64, 60, 57, 60, 62, 65, 69, 74, 69, 65, 62, 64}),
      Music("Music/cook3.ogg", {64, 67, 71, 76, 71, 67, 64, 67, 69, 72, 76, 81, 76, 72, 69, 71}),
  };
}
