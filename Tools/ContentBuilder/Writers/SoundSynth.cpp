/*
 * Mixes sine voices and band-limited noise into a floating-point buffer, then scales the result to
 * 16-bit samples. Each Add renders its sound sample by sample through Mix, which wraps indices
 * round a looped buffer and drops those past the end of an unlooped one. A fresh CEnvelope scales
 * each sound's samples. Tremolo and ToSamples work on the whole buffer, so they belong after every
 * Add.
 */
#include "Tools/ContentBuilder/Writers/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/System/Rand.h"

namespace {

const double kTwoPi = 2.0 * std::numbers::pi;
// The table holds one more entry than its steps, so that index + 1 is valid at the top of the
// range.
const size_t kSineSteps = 4096;

// The coefficient of a one-pole low-pass filter at that corner frequency.
double LowPassCoefficient(double corner, uint32_t rate) { return 1.0 - std::exp(-kTwoPi * corner / rate); }

// sin(2 pi turns) from a table, linearly between its entries: quick, and within 1e-6 of the
// true value, far below a 16-bit sample's step.
double SineOfTurns(double turns) {
  static const std::vector<double> table = [] {
    std::vector<double> values(kSineSteps + 1);
    for (size_t i = 0; i <= kSineSteps; ++i) values[i] = std::sin(kTwoPi * static_cast<double>(i) / kSineSteps);
    return values;
  }();
  // Only the fractional turn counts, negative turns included: 1.25 turns gives position 1024, a
  // quarter of the table, where the sine is 1.
  const double position = (turns - std::floor(turns)) * kSineSteps;
  const size_t index = static_cast<size_t>(position);
  return table[index] + (table[index + 1] - table[index]) * (position - static_cast<double>(index));
}

}  // namespace

// The length is truncated: 0.5 s at 44100 Hz gives 22050 samples.
CSoundMix::CSoundMix(double seconds, uint32_t rate, bool looped)
    : m_aSamples(static_cast<size_t>(seconds * rate)), m_nRate(rate), m_bLooped(looped) {}

void CSoundMix::Mix(size_t index, double value) {
  if (m_aSamples.empty()) return;
  // In a looped mix of 1000 samples, index 1003 lands on 3.
  if (m_bLooped) index %= m_aSamples.size();
  if (index < m_aSamples.size()) m_aSamples[index] += value;
}

CSoundMix::CEnvelope::CEnvelope(double seconds, double attack, double decay, double release, uint32_t rate)
    : m_fSeconds(seconds),
      m_fAttack(attack),
      m_fRelease(release),
      m_fFall(decay > 0 ? std::pow(1.0 - std::min(decay, 0.999999), 1.0 / rate) : 1.0) {}

double CSoundMix::CEnvelope::Next(double time) {
  double level = m_fLevel;
  m_fLevel *= m_fFall;
  // The decay advances once per call and not by time, so Next must be called exactly once per
  // sample, in order. The linear attack and release ramps then multiply the decayed level.
  if (time < m_fAttack) level *= time / m_fAttack;
  if (m_fSeconds - time < m_fRelease) level *= std::max(0.0, m_fSeconds - time) / m_fRelease;
  return level;
}

void CSoundMix::Add(const SVoice& voice) {
  const size_t first = static_cast<size_t>(voice.start * m_nRate);
  const size_t count = static_cast<size_t>(voice.seconds * m_nRate);
  const double endFrequency = voice.endFrequency > 0 ? voice.endFrequency : voice.frequency;
  std::vector<double> ratios = voice.partials;
  if (ratios.empty()) {
    // With no partials and harmonics below 1, the ratio list stays empty and the voice is silent.
    for (int harmonic = 1; harmonic <= voice.harmonics; ++harmonic) ratios.push_back(harmonic);
  }
  CEnvelope envelope(voice.seconds, voice.attack, voice.decay, voice.release, m_nRate);
  double phase = 0;  // in turns of the fundamental, so that a glide stays smooth
  for (size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / m_nRate;
    const double frequency = voice.frequency + (endFrequency - voice.frequency) * time / voice.seconds;
    double value = 0;
    for (size_t k = 0; k < ratios.size(); ++k) {
      // Partials at or above half the rate are skipped: at 44100 Hz, the third harmonic of 8000 Hz
      // (48000 doubled) is dropped. The k-th ratio is weighted 1/(k+1).
      if (frequency * ratios[k] * 2 < m_nRate) value += SineOfTurns(phase * ratios[k]) / static_cast<double>(k + 1);
    }
    Mix(first + i, value * voice.amplitude * envelope.Next(time));
    phase += frequency / m_nRate;
    // Keeping the phase within 0..1 preserves its precision over long voices.
    phase -= std::floor(phase);
  }
}

void CSoundMix::Add(const SNoise& noise) {
  const size_t first = static_cast<size_t>(noise.start * m_nRate);
  const size_t count = static_cast<size_t>(noise.seconds * m_nRate);
  // Only noise that covers the whole looped mix runs round it; it gets no envelope, because an
  // envelope would put a seam back.
  const bool roundTheLoop = m_bLooped && count >= m_aSamples.size();
  const double highCoefficient = LowPassCoefficient(noise.high, m_nRate);
  const double lowCoefficient = noise.low > 0 ? LowPassCoefficient(noise.low, m_nRate) : 0.0;
  std::vector<double> white(count);
  uint32_t seed = noise.seed;
  for (double& value : white) value = Platform::StepRand(seed) / static_cast<double>(Platform::kRandMax) * 2.0 - 1.0;
  // Round the loop, a first pass sets the filters to the state the end leaves them in.
  CEnvelope envelope(noise.seconds, noise.attack, noise.decay, noise.release, m_nRate);
  // smooth is a low-pass at the high corner, and floor a low-pass of smooth at the low corner;
  // their difference is the band. With no low corner the coefficient is 0, so floor stays 0.
  double smooth = 0, floor = 0;
  // Pass 0 only warms the filters and mixes nothing.
  for (int pass = roundTheLoop ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < count; ++i) {
      smooth += (white[i] - smooth) * highCoefficient;
      floor += (smooth - floor) * lowCoefficient;
      if (pass == 0) continue;
      const double time = static_cast<double>(i) / m_nRate;
      Mix(first + i, (smooth - floor) * noise.amplitude * (roundTheLoop ? 1.0 : envelope.Next(time)));
    }
  }
}

void CSoundMix::Add(const CSoundMix& other, double start) {
  const size_t first = static_cast<size_t>(start * m_nRate);
  for (size_t i = 0; i < other.m_aSamples.size(); ++i) Mix(first + i, other.m_aSamples[i]);
}

void CSoundMix::Tremolo(int cycles, double depth) {
  for (size_t i = 0; i < m_aSamples.size(); ++i) {
    // The sine's period is the whole buffer, so whole cycles end where they began.
    m_aSamples[i] *= 1.0 + depth * std::sin(kTwoPi * cycles * static_cast<double>(i) / m_aSamples.size());
  }
}

std::vector<int16_t> CSoundMix::ToSamples(double peak) const {
  double loudest = 0;
  for (double value : m_aSamples) loudest = std::max(loudest, std::abs(value));
  // The gain brings the loudest sample to peak; an all-zero mix gets gain 0 and stays zero.
  const double gain = loudest > 0 ? peak / loudest : 0.0;
  std::vector<int16_t> samples(m_aSamples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(m_aSamples[i] * gain, -1.0, 1.0) * 32767.0));
  }
  return samples;
}

// Each semitone multiplies by 2^(1/12): note 81 gives 880 Hz.
double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
