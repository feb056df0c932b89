/*
 * Plays one decoded sound on a fixed set of voices. Play starts the first idle voice, while Stop,
 * Pause and Resume act on all of them. Pause saves in a bit mask which voices were sounding, so
 * Resume restarts just those. Update compares each voice with the playing mask from its previous
 * call to find voices that ran to their end. Public methods hold m_Lock, which IsVoicePlaying and
 * LoopFlag expect to be held.
 */
#include "Fulcra/Sound/CSoundOGG_DX_F.h"

#include "Fulcra/Sound/AudioSystemImpl.h"
#include "Platform/Audio/SoundBuffer.h"

using namespace Platform;

CSoundOGG_DX_F::CSoundOGG_DX_F(AudioSystemImpl* owner, SoundData* data, SoundBuffer* const* voices, int voiceCount)
    : m_pOwner(owner), m_pData(data), m_nVoiceCount(voiceCount) {
  // voiceCount must not exceed kMaxVoices, the size of m_pVoices; only the pointers are copied.
  for (int i = 0; i < voiceCount; ++i) m_pVoices[i] = voices[i];
}

CSoundOGG_DX_F::~CSoundOGG_DX_F() {
  for (int i = 0; i < m_nVoiceCount; ++i) {
    // Each voice is stopped before its buffer is released, and the data is detached after all
    // voices are gone, only when there is any.
    m_pVoices[i]->Stop();
    m_pVoices[i]->Release();
  }
  if (m_pData) m_pOwner->DetachSoundData(m_pData);
}

uint32_t CSoundOGG_DX_F::LoopFlag() const { return m_bLoop ? kPlayLooping : 0; }

bool CSoundOGG_DX_F::IsVoicePlaying(int voice) {
  uint32_t status = 0;
  m_pVoices[voice]->GetStatus(&status);
  return (status & kStatusPlaying) != 0;
}

void CSoundOGG_DX_F::Play(bool loop) {
  std::lock_guard lock(m_Lock);
  m_bLoop = loop;
  for (int i = 0; i < m_nVoiceCount; ++i) {
    // Only one voice starts per call; when every voice is already sounding, the call only stores
    // the loop choice.
    if (IsVoicePlaying(i)) continue;
    m_pVoices[i]->Play(LoopFlag());
    return;
  }
}

void CSoundOGG_DX_F::Stop() {
  std::lock_guard lock(m_Lock);
  for (int i = 0; i < m_nVoiceCount; ++i) {
    m_pVoices[i]->Stop();
    // Rewinding makes the next Play start from the beginning, and clearing the paused mask keeps a
    // later Resume from restarting anything.
    m_pVoices[i]->SetCurrentPosition(0);
  }
  m_nPausedVoices = 0;
  m_nState = 2;
}

void CSoundOGG_DX_F::Pause() {
  std::lock_guard lock(m_Lock);
  for (int i = 0; i < m_nVoiceCount; ++i) {
    // Bit i marks voice i, and eight voices fit a byte; bits from an earlier Pause stay set until
    // Resume or Stop.
    if (IsVoicePlaying(i)) m_nPausedVoices |= static_cast<uint8_t>(1 << i);
    m_pVoices[i]->Stop();
  }
}

void CSoundOGG_DX_F::Resume() {
  std::lock_guard lock(m_Lock);
  for (int i = 0; i < m_nVoiceCount; ++i) {
    if (m_nPausedVoices & (1 << i)) m_pVoices[i]->Play(LoopFlag());
  }
  m_nPausedVoices = 0;
}

// A voice that was playing at the last check and now stands stopped at its start has
// played to its end; the listeners hear of it outside the lock, so they may use the sound.
void CSoundOGG_DX_F::Update() {
  int ended = 0;
  SoundListenerHandle listeners[kMaxListeners];
  {
    std::lock_guard lock(m_Lock);
    if (m_nListenerCount == 0 || m_nVoiceCount == 0) return;
    for (int i = 0; i < m_nVoiceCount; ++i) {
      const uint8_t bit = static_cast<uint8_t>(1 << i);
      uint32_t cursor = 0;
      m_pVoices[i]->GetCurrentPosition(&cursor, nullptr);
      if (IsVoicePlaying(i)) {
        m_nPlayingVoices |= bit;
        continue;
      }
      // A stopped voice whose cursor is not at 0 leaves the mask without counting as ended.
      if ((m_nPlayingVoices & bit) && cursor == 0) ++ended;
      m_nPlayingVoices &= static_cast<uint8_t>(~bit);
    }
    for (int i = 0; i < m_nListenerCount; ++i) listeners[i] = m_Listeners[i];
  }
  for (int end = 0; end < ended; ++end) {
    for (const SoundListenerHandle& listener : listeners) {
      // Each ended voice calls every listener once, so two ended voices and three listeners give
      // six calls.
      if (listener) listener->OnSoundEnd(0);
    }
  }
}

void CSoundOGG_DX_F::SetVolume(float volume) {
  std::lock_guard lock(m_Lock);
  // Stores the fourth root, so GetVolume returns the root rather than the gain given. A gain of
  // 0.0625 stores 0.5 and sends -10000 - (-5000) = -5000 to each voice; a gain of 1 sends 0 and a
  // gain of 0 sends -10000.
  m_fVolume = OggVolumeRoot(volume);
  for (int i = 0; i < m_nVoiceCount; ++i) m_pVoices[i]->SetVolume(OggVolumeToDevice(m_fVolume));
}

float CSoundOGG_DX_F::GetVolume() {
  std::lock_guard lock(m_Lock);
  return m_fVolume;
}

bool CSoundOGG_DX_F::IsPlaying() {
  std::lock_guard lock(m_Lock);
  for (int i = 0; i < m_nVoiceCount; ++i) {
    if (IsVoicePlaying(i)) return true;
  }
  return false;
}

bool CSoundOGG_DX_F::IsPaused() {
  std::lock_guard lock(m_Lock);
  return m_nState == 3;
}

void CSoundOGG_DX_F::AddListener(const SoundListenerHandle& listener) {
  std::lock_guard lock(m_Lock);
  if (m_nListenerCount < kMaxListeners) m_Listeners[m_nListenerCount++] = listener;
}
