#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioTypes.h"

namespace Platform {

// Where the format and the samples of a RIFF WAVE image lie. The RIFF chunk must fit the
// image and every chunk inside it is checked against it; false when the "fmt " or "data"
// chunk is missing or damaged.
struct WaveLayout {
  WaveFormat format;
  size_t dataOffset;
  uint32_t dataSize;
};
bool FindWaveLayout(const std::vector<uint8_t>& image, WaveLayout* layout);

// The PCM format and samples of a RIFF WAVE image; false for anything that isn't a
// complete PCM WAVE.
bool ParseWave(const std::vector<uint8_t>& image, WaveFormat* format, std::vector<uint8_t>* samples);

// The whole of a WAVE file on disk; false when it is missing or can't be read in full.
bool ReadWaveImage(const char* path, std::vector<uint8_t>* image);

}  // namespace Platform
