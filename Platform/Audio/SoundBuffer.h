#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Audio/AudioTypes.h"

namespace Platform {

class AudioDevice;

// One secondary sound buffer: PCM memory (shared with its duplicates), a play cursor and
// the controls the mixer applies. Every operation runs under the device's mixer lock, so
// the audio thread never sees a half-made change. Lock hands out a copy of the region and
// Unlock writes it back, so a caller fills memory while the mixer keeps playing the rest.
class SoundBuffer {
 public:
  AudioResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
                   uint32_t flags);
  AudioResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

  AudioResult Play(uint32_t flags);
  AudioResult Stop();
  AudioResult Restore();
  AudioResult SetCurrentPosition(uint32_t bytes);
  // The write cursor is the play cursor: mixing happens at the moment of output.
  AudioResult GetCurrentPosition(uint32_t* play, uint32_t* write);
  AudioResult GetStatus(uint32_t* status);

  AudioResult SetVolume(int32_t volume);
  AudioResult GetVolume(int32_t* volume);
  AudioResult SetPan(int32_t pan);
  AudioResult GetPan(int32_t* pan);
  AudioResult SetFrequency(uint32_t frequency);
  AudioResult GetFrequency(uint32_t* frequency);

  const WaveFormat& GetFormat() const { return m_Format; }
  uint32_t GetSize() const { return m_nSize; }

  // Destroys the buffer; its duplicates keep the memory.
  void Release();

 private:
  friend class AudioDevice;
  friend class Mixer;

  using Memory = std::shared_ptr<std::vector<uint8_t>>;
  SoundBuffer(AudioDevice* device, const WaveFormat& format, uint32_t flags, Memory memory);
  ~SoundBuffer();

  // Called by the mixer with its lock held. Fixed-point positions: frames << 32.
  void MixInto(float* accumulator, uint32_t frames);
  void Advance(uint32_t frames);
  uint32_t GetFrameCount() const { return m_nSize / m_Format.blockAlign; }
  uint64_t GetStep() const;
  float ReadSample(uint32_t frame, uint32_t channel) const;
  // Wraps a looping cursor that passed the end; stops and rewinds any other one.
  bool WrapAtEnd();
  void MarkLost();

  AudioDevice* m_pDevice;
  WaveFormat m_Format;
  uint32_t m_nFlags;
  uint32_t m_nSize;
  Memory m_pMemory;

  std::vector<uint8_t> m_LockCopy;
  uint32_t m_nLockOffset = 0;
  bool m_bLocked = false;

  uint64_t m_nPosition = 0;
  bool m_bPlaying = false;
  bool m_bLooping = false;
  bool m_bLost = false;
  int32_t m_nVolume = kVolumeFull;
  int32_t m_nPan = 0;
  uint32_t m_nFrequency = kFrequencyOriginal;
};

}  // namespace Platform
