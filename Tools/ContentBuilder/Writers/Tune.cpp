#include "Tools/ContentBuilder/Writers/Tune.h"

#include <array>

#include "Platform/System/Rand.h"
#include "Tools/ContentBuilder/Writers/SoundSynth.h"

namespace {

using SVoice = CSoundMix::SVoice;
using SNoise = CSoundMix::SNoise;

const std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> kMinorScale = {0, 2, 3, 5, 7, 8, 10};
// The chords' scale degrees, one a bar: I V vi IV in major, i VI III VII in minor.
const std::array<int, 4> kMajorProgression = {0, 4, 5, 3};
const std::array<int, 4> kMinorProgression = {0, 5, 2, 6};
const int kBeatsPerBar = 4;
const int kPhraseBars = 4;
const int kStepsPerBar = 8;  // the melody and the arpeggio move in eighths

const double kTailSeconds = 1.0;  // how long a phrase's last notes ring on into the next

// The progression repeats every phrase, so the tune is two phrases, the verse and the bridge
// (the same chords under another melody), each mixed once and laid down as often as the form
// says.
class CTuneWriter {
 public:
  CTuneWriter(const STune& tune, uint32_t rate) : m_Tune(tune), m_fBeat(60.0 / tune.m_fBeatsPerMinute), m_nRate(rate) {}

  std::vector<int16_t> Write() const {
    const CSoundMix verse = Phrase(Melody(m_Tune.m_nSeed));
    const CSoundMix bridge = Phrase(Melody(m_Tune.m_nSeed * 7 + 3));
    CSoundMix tune(TuneSeconds(m_Tune), m_nRate, true);
    for (int phrase = 0; phrase < m_Tune.m_nBars / kPhraseBars; ++phrase) {
      tune.Add(phrase % 4 == 2 ? bridge : verse, BarStart(phrase * kPhraseBars));
    }
    return tune.ToSamples(0.8);
  }

 private:
  static constexpr int kRest = -100;

  CSoundMix Phrase(const std::vector<int>& melody) const {
    CSoundMix mix(BarStart(kPhraseBars) + kTailSeconds, m_nRate, false);
    for (int bar = 0; bar < kPhraseBars; ++bar) {
      const int chord = Progression()[static_cast<size_t>(bar)];
      Bass(mix, bar, chord);
      Arpeggio(mix, bar, chord);
      if (m_Tune.m_bDrums) Drums(mix, bar);
      for (int step = 0; step < kStepsPerBar; ++step) {
        const int degree = melody[static_cast<size_t>(bar * kStepsPerBar + step)];
        if (degree != kRest) Lead(mix, bar, step, degree);
      }
    }
    return mix;
  }

  const std::array<int, 4>& Progression() const { return m_Tune.m_bMinor ? kMinorProgression : kMajorProgression; }

  // The MIDI note of a scale degree (any whole number: 7 is the octave) above the root.
  int Note(int degree) const {
    const std::array<int, 7>& scale = m_Tune.m_bMinor ? kMinorScale : kMajorScale;
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return m_Tune.m_nRoot + 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
  }

  double BarStart(int bar) const { return bar * kBeatsPerBar * m_fBeat; }

  // A walk over the scale: on each beat a tone of the bar's chord, between them steps to a
  // neighbour, now and then a rest or a held note.
  std::vector<int> Melody(uint32_t seed) const {
    std::vector<int> notes;
    int degree = 4;
    for (int bar = 0; bar < kPhraseBars; ++bar) {
      const int chord = Progression()[static_cast<size_t>(bar)];
      for (int step = 0; step < kStepsPerBar; ++step) {
        const uint32_t roll = Platform::StepRand(seed) % 12;
        if (step % 2 == 0) {
          const int tone = chord + 2 * static_cast<int>(roll % 3);  // root, third or fifth
          degree = tone + 7 * ((degree - tone + 3) / 7);            // the one nearest the last note
        } else if (roll < 3) {
          notes.push_back(kRest);
          continue;
        } else {
          degree += roll % 2 ? 1 : -1;
        }
        notes.push_back(degree);
      }
    }
    notes.back() = kRest;  // a breath before the phrase comes round
    return notes;
  }

  void Lead(CSoundMix& mix, int bar, int step, int degree) const {
    const double start = BarStart(bar) + step * m_fBeat / 2;
    mix.Add(SVoice{.start = start,
                   .seconds = m_fBeat * 0.9,
                   .frequency = NoteFrequency(Note(degree + 7)),
                   .amplitude = 0.30,
                   .attack = 0.01,
                   .decay = 0.8,
                   .release = 0.08,
                   .harmonics = 3});
  }

  void Bass(CSoundMix& mix, int bar, int chord) const {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const int degree = beat == 2 ? chord + 4 : chord;  // the fifth on the third beat
      mix.Add(SVoice{.start = BarStart(bar) + beat * m_fBeat,
                     .seconds = m_fBeat * 0.95,
                     .frequency = NoteFrequency(Note(degree - 14)),
                     .amplitude = 0.35,
                     .attack = 0.01,
                     .decay = 0.7,
                     .release = 0.05,
                     .harmonics = 3});
    }
  }

  void Arpeggio(CSoundMix& mix, int bar, int chord) const {
    const int pattern[kStepsPerBar] = {0, 2, 4, 7, 4, 2, 0, 2};
    for (int step = 0; step < kStepsPerBar; ++step) {
      mix.Add(SVoice{.start = BarStart(bar) + step * m_fBeat / 2,
                     .seconds = m_fBeat * 0.6,
                     .frequency = NoteFrequency(Note(chord + pattern[step])),
                     .amplitude = 0.12,
                     .attack = 0.005,
                     .decay = 0.95,
                     .release = 0.05,
                     .harmonics = 2});
    }
  }

  void Drums(CSoundMix& mix, int bar) const {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const double start = BarStart(bar) + beat * m_fBeat;
      if (beat % 2 == 0) {
        mix.Add(SVoice{.start = start,
                       .seconds = 0.18,
                       .frequency = 130,
                       .endFrequency = 45,
                       .amplitude = 0.6,
                       .attack = 0.002,
                       .decay = 0.999,
                       .release = 0.03});
      } else {
        mix.Add(SNoise{.start = start,
                       .seconds = 0.14,
                       .low = 800,
                       .high = 6000,
                       .amplitude = 0.35,
                       .attack = 0.002,
                       .decay = 0.9999,
                       .release = 0.03,
                       .seed = static_cast<uint32_t>(bar * 4 + beat + 1)});
      }
      mix.Add(SNoise{.start = start + m_fBeat / 2,
                     .seconds = 0.04,
                     .low = 6000,
                     .high = 10000,
                     .amplitude = 0.15,
                     .attack = 0.001,
                     .decay = 0.9999,
                     .release = 0.01,
                     .seed = static_cast<uint32_t>(bar * 8 + beat + 2)});
    }
  }

  const STune& m_Tune;
  double m_fBeat;
  uint32_t m_nRate;
};

}  // namespace

double TuneSeconds(const STune& tune) { return tune.m_nBars * kBeatsPerBar * 60.0 / tune.m_fBeatsPerMinute; }

std::vector<int16_t> ComposeTune(const STune& tune, uint32_t rate) { return CTuneWriter(tune, rate).Write(); }
