/*
 * Builds 16-bit mono samples for a sine tone and a fading noise burst, and converts them to
 * interleaved PCM bytes or to stereo samples.
 */
#include "Tools/ContentBuilder/Writers/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/System/Rand.h"

std::vector<int16_t> MakeTone(double frequency, double seconds, uint32_t rate, double amplitude, bool fade) {
  const size_t count = static_cast<size_t>(seconds * rate);
  // A fade lasts 10 ms, capped at half the tone: 441 samples at 44100 Hz, but only 110 for a tone
  // of 220 samples.
  const size_t fadeLength = fade ? std::min<size_t>(count / 2, rate / 100) : 0;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    double envelope = 1.0;
    if (i < fadeLength) envelope = static_cast<double>(i) / fadeLength;
    // The fade-out overrides the fade-in, so the last sample's envelope is 0.
    if (count - 1 - i < fadeLength) envelope = static_cast<double>(count - 1 - i) / fadeLength;
    const double value = std::sin(2.0 * std::numbers::pi * frequency * i / rate) * amplitude * envelope;
    // The clamp makes amplitudes above 1 saturate at full scale.
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
  }
  return samples;
}

std::vector<int16_t> MakeNoiseBurst(double seconds, uint32_t rate, double amplitude, uint32_t seed) {
  const size_t count = static_cast<size_t>(seconds * rate);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double white = Platform::StepRand(seed) / static_cast<double>(Platform::kRandMax) * 2.0 - 1.0;
    // The envelope falls linearly from 1, reaching 1/count on the last sample.
    const double envelope = 1.0 - static_cast<double>(i) / count;
    samples[i] = static_cast<int16_t>(std::lround(white * amplitude * envelope * 32767.0));
  }
  return samples;
}

std::vector<uint8_t> ToPcm(const std::vector<int16_t>& mono, uint16_t channels, uint16_t bitsPerSample) {
  std::vector<uint8_t> bytes;
  bytes.reserve(mono.size() * channels * bitsPerSample / 8);
  for (int16_t sample : mono) {
    for (uint16_t channel = 0; channel < channels; ++channel) {
      if (bitsPerSample == 8) {
        // 8-bit samples keep the high byte, offset to unsigned: 0 becomes 128 and -32768 becomes
        // 0.
        bytes.push_back(static_cast<uint8_t>((sample >> 8) + 128));
      } else {
        // 16-bit samples are written low byte first.
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
      }
    }
  }
  return bytes;
}

std::vector<int16_t> Interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right) {
  std::vector<int16_t> stereo;
  stereo.reserve(left.size() * 2);
  // The output stops at the end of the shorter signal.
  for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
    stereo.push_back(left[i]);
    stereo.push_back(right[i]);
  }
  return stereo;
}
