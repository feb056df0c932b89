#include "Fulcra/Sound/CSoundManager.h"

VoicePool::VoicePool() : m_pVoices(new SoundVoice[kVoiceCount]()) {
  for (int i = 0; i < kVoiceCount; ++i) Free(&m_pVoices[i]);
  m_pActive = nullptr;
}

VoicePool::~VoicePool() { delete[] m_pVoices; }

SoundVoice* VoicePool::Take() {
  SoundVoice* voice = m_pFreeHead;
  if (!voice) return nullptr;
  m_pFreeHead = voice->next;
  if (!m_pFreeHead) m_pFreeTail = nullptr;
  voice->previous = nullptr;
  voice->next = m_pActive;
  if (m_pActive) m_pActive->previous = voice;
  m_pActive = voice;
  return voice;
}

// Unlinks an active voice (a new one is not in the active list yet) and appends it to the free list.
void VoicePool::Free(SoundVoice* voice) {
  if (voice->previous) voice->previous->next = voice->next;
  if (voice->next) voice->next->previous = voice->previous;
  if (m_pActive == voice) m_pActive = voice->next;
  voice->next = voice->previous = nullptr;
  voice->sample = nullptr;
  if (m_pFreeTail) {
    m_pFreeTail->next = voice;
  } else {
    m_pFreeHead = voice;
  }
  m_pFreeTail = voice;
}
