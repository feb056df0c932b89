#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes an Ogg Vorbis file of the mounted file system to its 16-bit samples (interleaved);
// the channel count and rate are returned through the pointers. Empty when it can't be opened.
std::vector<int16_t> DecodeOggFile(const char* path, int* channels, int* rate);

// How a sound's end joins its start when it repeats: the step from its last sample to its
// first, beside the largest step between neighbouring samples within window samples of either
// end, and the loudness (RMS) of its first and last tenths.
struct SLoopSeam {
  int m_nStep = 0;
  int m_nLargestNearStep = 0;
  double m_fEndLoudness = 0;
  double m_fStartLoudness = 0;
};
SLoopSeam MeasureLoopSeam(const std::vector<int16_t>& samples, size_t window);

// A seam no one hears: no step larger than the sound makes anyway near it (and the codec's
// own error), and no jump in loudness.
bool IsSeamless(const SLoopSeam& seam);
