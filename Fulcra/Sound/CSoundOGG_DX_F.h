#pragma once

#include <cstdint>
#include <mutex>

#include "Fulcra/Sound/ISoundOGG.h"

class AudioSystemImpl;
struct SoundData;
namespace Platform {
class SoundBuffer;
}

// A fully decoded OGG sound played on up to eight voices that share the decoded PCM.
// Update (the game's sound thread) and the main thread's calls hold the sound's lock.
class CSoundOGG_DX_F : public ISoundOGG {
 public:
  static const int kMaxVoices = 8;
  static const int kMaxListeners = 8;

  // The owner has counted this sound as a user of the data.
  CSoundOGG_DX_F(AudioSystemImpl* owner, SoundData* data, Platform::SoundBuffer* const* voices, int voiceCount);
  ~CSoundOGG_DX_F() override;

  void Play(bool loop) override;
  void Stop() override;
  void Update() override;
  void Pause() override;
  // Plays again the voices that Pause stopped, from where they stood.
  void Resume() override;
  void SetVolume(float volume) override;
  float GetVolume() override;
  bool IsPlaying() override;
  bool IsPaused() override;
  void AddListener(const SoundListenerHandle& listener) override;

  int GetVoiceCount() const { return m_nVoiceCount; }

 private:
  bool IsVoicePlaying(int voice);
  uint32_t LoopFlag() const;

  std::mutex m_Lock;
  AudioSystemImpl* m_pOwner;
  Platform::SoundBuffer* m_pVoices[kMaxVoices] = {};
  SoundData* m_pData;
  int m_nVoiceCount;
  SoundListenerHandle m_Listeners[kMaxListeners];
  int m_nListenerCount = 0;
  int m_nState = 2;
  uint8_t m_nPlayingVoices = 0;
  uint8_t m_nPausedVoices = 0;
  bool m_bLoop = false;
  float m_fVolume = 1.0f;
};
