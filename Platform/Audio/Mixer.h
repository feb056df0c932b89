#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace Platform {

class SoundBuffer;

// Mixes every playing buffer into 44,100 Hz interleaved stereo 16-bit output: each
// buffer is resampled linearly from its frequency, scaled by its volume and pan, summed
// and clipped.
class Mixer {
 public:
  static constexpr uint32_t kOutputRate = 44100;
  static constexpr uint32_t kOutputChannels = 2;

  std::mutex& GetLock() { return m_Lock; }

  // Every operation runs with the lock held by the caller.
  void Add(SoundBuffer* buffer);
  void Remove(SoundBuffer* buffer);

  void Mix(int16_t* output, uint32_t frames);
  // Moves every playing buffer on by that many output frames without producing sound.
  void Advance(uint32_t frames);

  template <typename Function>
  void ForEach(Function function) {
    for (SoundBuffer* buffer : m_Buffers) function(buffer);
  }

 private:
  std::mutex m_Lock;
  std::vector<SoundBuffer*> m_Buffers;
  std::vector<float> m_Accumulator;
};

}  // namespace Platform
