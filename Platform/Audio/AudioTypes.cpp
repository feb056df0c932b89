#include "Platform/Audio/AudioTypes.h"

namespace Platform {

// The average byte rate is rate times block size: stereo 16-bit at 44100 Hz gives blocks of 4 and
// 176400 bytes a second.
WaveFormat MakePcmFormat(uint16_t channels, uint32_t rate, uint16_t bitsPerSample) {
  const uint16_t blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
  return {kWaveFormatPcm, channels, rate, rate * blockAlign, blockAlign, bitsPerSample, 0};
}

}  // namespace Platform
