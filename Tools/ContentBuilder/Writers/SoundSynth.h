#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small synthesiser for the demo's sounds and tunes. A sound is mixed in floating point
// (full scale 1) from voices and noises placed at times in seconds. A looped mix adds what
// runs past its end into its start, as the sound does when it repeats, so its seam is as
// smooth as any other point of it.
class CSoundMix {
 public:
  CSoundMix(double seconds, uint32_t rate, bool looped);

  // A tone from frequency to endFrequency (a glide when they differ), made of harmonics
  // 1..harmonics, each 1/n as loud, or of the partials' frequency ratios when given (a bell).
  // It rises over attack seconds, falls by decay (the fraction lost per second, 0 to hold)
  // and fades out over its last release seconds.
  struct SVoice {
    double start = 0;
    double seconds = 0.1;
    double frequency = 440;
    double endFrequency = 0;  // 0: no glide
    double amplitude = 0.5;
    double attack = 0.005;
    double decay = 0;
    double release = 0.01;
    int harmonics = 1;
    std::vector<double> partials = {};  // ratios to the frequency; each 1/(k+1) as loud
  };
  void Add(const SVoice& voice);

  // Noise between two corner frequencies, with the same envelope as a voice; the same seed
  // gives the same noise. Over a whole looped mix its filters run round the loop, so it has
  // no seam either.
  struct SNoise {
    double start = 0;
    double seconds = 0.1;
    double low = 0;      // Hz; 0: no low cut
    double high = 8000;  // Hz
    double amplitude = 0.5;
    double attack = 0.002;
    double decay = 0;
    double release = 0.01;
    uint32_t seed = 1;
  };
  void Add(const SNoise& noise);

  // Another mix, laid in from start on.
  void Add(const CSoundMix& other, double start);

  // Multiplies the whole mix by 1 + depth * sin(cycles turns over the mix): cycles is whole
  // for a loop, which keeps it seamless.
  void Tremolo(int cycles, double depth);

  double Seconds() const { return static_cast<double>(m_aSamples.size()) / m_nRate; }
  // 16-bit samples with the loudest at peak (of full scale); silence stays silence.
  std::vector<int16_t> ToSamples(double peak) const;

 private:
  void Mix(size_t index, double value);
  // A sound's loudness sample by sample: rising over the attack, falling by the decay,
  // fading over the release.
  class CEnvelope {
   public:
    CEnvelope(double seconds, double attack, double decay, double release, uint32_t rate);
    double Next(double time);

   private:
    double m_fSeconds, m_fAttack, m_fRelease;
    double m_fFall;  // the factor from one sample to the next
    double m_fLevel = 1.0;
  };

  std::vector<double> m_aSamples;
  uint32_t m_nRate;
  bool m_bLooped;
};

// The frequency of a MIDI note number (69 is A at 440 Hz).
double NoteFrequency(double note);
