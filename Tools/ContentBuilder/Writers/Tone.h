#pragma once

#include <cstdint>
#include <vector>

// Synthesised sounds for the demo content and the tests: 16-bit mono samples, and their
// conversion to the PCM layouts a WAVE file holds.

// A sine of the given frequency; amplitude 1 reaches full scale (32767). Short fades at
// both ends keep it free of clicks when fade is set.
std::vector<int16_t> MakeTone(double frequency, double seconds, uint32_t rate, double amplitude, bool fade = false);

// White noise that dies away linearly to silence, the same for the same seed.
std::vector<int16_t> MakeNoiseBurst(double seconds, uint32_t rate, double amplitude, uint32_t seed);

// Interleaved PCM bytes: every channel gets the mono sample; 8-bit samples are unsigned.
std::vector<uint8_t> ToPcm(const std::vector<int16_t>& mono, uint16_t channels, uint16_t bitsPerSample);

// Interleaved stereo from two mono signals of one length.
std::vector<int16_t> Interleave(const std::vector<int16_t>& left, const std::vector<int16_t>& right);
