#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioTypes.h"

namespace Platform {

// The PCM format and samples of a RIFF WAVE image. Chunks are walked with every size
// checked against the image; false for anything that isn't a complete PCM WAVE.
bool ParseWave(const std::vector<uint8_t>& image, WaveFormat* format, std::vector<uint8_t>* samples);

// The whole of a WAVE file on disk; false when it is missing or can't be read in full.
bool ReadWaveImage(const char* path, std::vector<uint8_t>* image);

}  // namespace Platform
