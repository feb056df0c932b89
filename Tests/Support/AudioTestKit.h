#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"

// A device that mixes into memory, released at the end of the scope.
class MemoryAudioDevice {
 public:
  MemoryAudioDevice();
  ~MemoryAudioDevice();
  Platform::AudioDevice* operator->() const { return m_pDevice; }
  Platform::AudioDevice* Get() const { return m_pDevice; }
  // The next frames of the mix, interleaved stereo.
  std::vector<int16_t> Mix(uint32_t frames) const;

 private:
  Platform::AudioDevice* m_pDevice = nullptr;
};

// A buffer with every control, holding the given PCM bytes.
Platform::SoundBuffer* MakeFilledBuffer(Platform::AudioDevice* device, const Platform::WaveFormat& format,
                                        const std::vector<uint8_t>& pcm);

// Largest absolute sample of one channel (0 left, 1 right) of interleaved stereo.
int PeakOf(const std::vector<int16_t>& stereo, int channel);
// Rising zero crossings per second of one channel at the mixer's rate.
double FrequencyOf(const std::vector<int16_t>& stereo, int channel);
