#pragma once

#include <cstdint>
#include <mutex>

#include "Fulcra/Sound/ISoundOGG.h"

class COggDecoder;
struct AudioFileCallbacks;
namespace Platform {
class AudioDevice;
class SoundBuffer;
}  // namespace Platform

// A streamed OGG sound: a ring buffer of two halves that Update refills from the decoder
// while the other half plays. Update runs on the game's sound thread while the main
// thread starts and stops the sound, so every operation holds the sound's lock.
class CSoundOGG_DX : public ISoundOGG {
 public:
  static const uint32_t kBufferBytes = 0x40000;
  static const uint32_t kHalfBytes = 0x20000;

  enum State { kLoaded = 0, kPlaying = 1, kStopped = 2, kPaused = 3 };

  explicit CSoundOGG_DX(const AudioFileCallbacks& callbacks);
  ~CSoundOGG_DX() override;

  // Opens the file and fills the whole ring; true without a device (the sound stays silent).
  bool Load(Platform::AudioDevice* device, const char* name);

  void Play(bool loop) override;
  void Stop() override;
  void Update() override;
  void Pause() override;
  void Resume() override;
  void SetVolume(float volume) override;
  float GetVolume() override;
  bool IsPlaying() override;
  bool IsPaused() override;
  void AddListener(const SoundListenerHandle& listener) override;

  int GetState();

 private:
  void StopLocked();
  bool CreateRing(Platform::AudioDevice* device, const char* name);
  void ReleaseRing();
  // Locks a part of the ring, restoring it once when it was lost.
  bool LockRegion(uint32_t offset, uint32_t bytes, uint8_t** memory, uint32_t* locked);
  bool Unlock(uint8_t* memory, uint32_t bytes);
  void DecodeInto(uint8_t* memory, uint32_t bytes);
  void FillHalf(uint32_t offset);
  void SilenceHalf(uint32_t offset);

  std::mutex m_Lock;
  Platform::SoundBuffer* m_pBuffer = nullptr;
  COggDecoder* m_pDecoder;
  int m_nCursorHalf = 0;
  int m_nRefillHalf = 0;
  int m_nState = kStopped;
  bool m_bEndPlayed = false;
  bool m_bEndWritten = false;
  bool m_bLoop = false;
  float m_fVolume = 1.0f;
};
