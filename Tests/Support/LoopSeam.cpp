/*
 * Decodes Ogg files into samples and judges whether a looping sound's end meets its start without
 * a click or a change in loudness.
 */
#include "Support/LoopSeam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Fulcra/Sound/AudioFileCallbacks.h"
#include "Fulcra/Sound/COggDecoder.h"

namespace {

const int kCodecError = 600;  // about 2% of full scale: what the low bit rate may change a step by

// Root mean square of count samples from first.
double Loudness(const std::vector<int16_t>& samples, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = first; i < first + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

int LargestStep(const std::vector<int16_t>& samples, size_t first, size_t count) {
  int largest = 0;
  // The difference is taken in int, so even 32767 against -32768 gives 65535 without overflow.
  for (size_t i = first + 1; i < first + count; ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest;
}

}  // namespace

std::vector<int16_t> DecodeOggFile(const char* path, int* channels, int* rate) {
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  COggDecoder decoder(callbacks);
  if (!decoder.Open(path)) return {};
  decoder.GetInfo(channels, rate);
  std::vector<int16_t> samples;
  // 8192 samples, asked for as 16384 bytes; the decoder's byte count is halved back into samples.
  std::vector<int16_t> block(8192);
  for (;;) {
    const int bytes = decoder.Decode(block.data(), static_cast<int>(block.size() * 2));
    // End of stream and a decode error both stop here; what was decoded so far is kept.
    if (bytes <= 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + bytes / 2);
  }
  return samples;
}

SLoopSeam MeasureLoopSeam(const std::vector<int16_t>& samples, size_t window) {
  SLoopSeam seam;
  // Below 20 windows, or with a window under 2, the seam stays all zero. Otherwise there are at
  // least 40 samples, so each tenth holds at least 4 and Loudness never divides by zero.
  if (samples.size() < 20 * window || window < 2) return seam;
  seam.m_nStep = std::abs(samples.front() - samples.back());
  seam.m_nLargestNearStep =
      std::max(LargestStep(samples, 0, window), LargestStep(samples, samples.size() - window, window));
  const size_t tenth = samples.size() / 10;
  seam.m_fStartLoudness = Loudness(samples, 0, tenth);
  seam.m_fEndLoudness = Loudness(samples, samples.size() - tenth, tenth);
  return seam;
}

bool IsSeamless(const SLoopSeam& seam) {
  const double louder = std::max(seam.m_fStartLoudness, seam.m_fEndLoudness);
  const double softer = std::min(seam.m_fStartLoudness, seam.m_fEndLoudness);
  // An all-zero seam fails, as louder is 0. Ends of RMS 1000 and 400 fail, since 800 < 1000; a
  // step of 1700 beside a near step of 1200 passes, as 1700 <= 1800.
  return seam.m_nStep <= seam.m_nLargestNearStep + kCodecError && louder > 0 && softer * 2 >= louder;
}
