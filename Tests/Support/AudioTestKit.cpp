/*
 * Helpers for audio tests over a device that mixes into memory. MemoryAudioDevice selects the
 * memory output, creates the device and releases it when destroyed. MakeFilledBuffer builds a
 * buffer with frequency, pan and volume controls holding the given PCM. PeakOf and FrequencyOf
 * measure one channel of the interleaved stereo that Mix returns.
 */
#include "Support/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Platform/Audio/Mixer.h"

MemoryAudioDevice::MemoryAudioDevice() {
  // The output has to be selected before the device is created.
  Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
  Platform::CreateAudioDevice(&m_pDevice);
}

MemoryAudioDevice::~MemoryAudioDevice() { m_pDevice->Release(); }

std::vector<int16_t> MemoryAudioDevice::Mix(uint32_t frames) const {
  // Two int16 samples per frame, left then right.
  std::vector<int16_t> output(static_cast<size_t>(frames) * 2);
  m_pDevice->MixInto(output.data(), frames);
  return output;
}

Platform::SoundBuffer* MakeFilledBuffer(Platform::AudioDevice* device, const Platform::WaveFormat& format,
                                        const std::vector<uint8_t>& pcm) {
  using namespace Platform;
  const SoundBufferDesc desc = {kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume,
                                static_cast<uint32_t>(pcm.size()), &format};
  SoundBuffer* buffer = nullptr;
  EXPECT_EQ(device->CreateSoundBuffer(desc, &buffer), AudioResult::Ok);
  // A failed creation has already been recorded as a test failure; callers get null.
  if (!buffer) return nullptr;
  void* memory;
  uint32_t bytes;
  EXPECT_EQ(buffer->Lock(0, 0, &memory, &bytes, nullptr, nullptr, kLockEntireBuffer), AudioResult::Ok);
  // The buffer was sized to pcm.size() bytes, so a lock of the entire buffer is expected to report
  // that many.
  memcpy(memory, pcm.data(), bytes);
  EXPECT_EQ(buffer->Unlock(memory, bytes, nullptr, 0), AudioResult::Ok);
  return buffer;
}

int PeakOf(const std::vector<int16_t>& stereo, int channel) {
  int peak = 0;
  // Starts at the channel's index and steps by two to stay on one side.
  for (size_t i = channel; i < stereo.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
  return peak;
}

double FrequencyOf(const std::vector<int16_t>& stereo, int channel) {
  int crossings = 0;
  for (size_t i = channel + 2; i < stereo.size(); i += 2) {
    if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
  }
  // Rising crossings divided by the length in seconds: frames are size / 2, so 10 crossings over
  // one rate's worth of frames gives 10.
  return crossings * static_cast<double>(Platform::Mixer::kOutputRate) / (stereo.size() / 2);
}
