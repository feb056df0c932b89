#include "Src/Game/PN_SoundUpdater.h"

#include <algorithm>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Sound/ISoundOGG.h"

namespace Pannato {

namespace {

// Streams are refilled here, so libvorbis decodes on this thread's stack: a pass measured
// about 12 KB of it under AddressSanitizer and ThreadSanitizer, and this leaves room.
const uint32_t kWorkerStackSize = 64 * 1024;
const float kPassSeconds = 0.016f;
// A sound this quiet is left unrefilled; it stays listed until it ends.
const float kAudibleVolume = 0.0001f;
const size_t kReserved = 10;

}  // namespace

CSoundUpdater::CSoundUpdater() : CThread(kWorkerStackSize, 0) { m_Sounds.reserve(kReserved); }

CSoundUpdater::~CSoundUpdater() { Stop(); }

bool CSoundUpdater::Run() {
  ServiceSounds();
  SleepSeconds(kPassSeconds);
  return true;
}

// An entry that ended is replaced by the last one, which is serviced in the same pass.
void CSoundUpdater::ServiceSounds() {
  std::lock_guard lock(m_Lock);
  const bool active = IsAppActive();
  if (active) ResumeAfterInactivity();
  size_t i = 0;
  while (i < m_Sounds.size()) {
    ISoundOGG* sound = m_Sounds[i];
    if (!active) PauseForInactivity(sound);
    if (sound->GetVolume() > kAudibleVolume) sound->Update();
    if (sound->IsPlaying() || IsPausedByAnyone(sound)) {
      ++i;
      continue;
    }
    sound->Stop();
    m_Sounds[i] = m_Sounds.back();
    m_Sounds.pop_back();
  }
}

void CSoundUpdater::Add(ISoundOGG* sound) {
  std::lock_guard lock(m_Lock);
  m_Sounds.push_back(sound);
}

void CSoundUpdater::Hold(ISoundOGG* sound) {
  std::lock_guard lock(m_Lock);
  if (!Contains(m_Held, sound)) m_Held.push_back(sound);
}

void CSoundUpdater::Release(ISoundOGG* sound) {
  std::lock_guard lock(m_Lock);
  std::erase(m_Held, sound);
}

size_t CSoundUpdater::GetCount() {
  std::lock_guard lock(m_Lock);
  return m_Sounds.size();
}

bool CSoundUpdater::IsListed(ISoundOGG* sound) {
  std::lock_guard lock(m_Lock);
  return Contains(m_Sounds, sound);
}

bool CSoundUpdater::Contains(const std::vector<ISoundOGG*>& sounds, const ISoundOGG* sound) {
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// Only a sound that plays is paused and remembered: one that someone else paused stays as
// it is, and is not resumed on activation.
void CSoundUpdater::PauseForInactivity(ISoundOGG* sound) {
  if (!sound->IsPlaying()) return;
  sound->Pause();
  if (!Contains(m_PausedWhileInactive, sound)) m_PausedWhileInactive.push_back(sound);
}

void CSoundUpdater::ResumeAfterInactivity() {
  for (ISoundOGG* sound : m_PausedWhileInactive) {
    if (!Contains(m_Held, sound)) sound->Resume();
  }
  m_PausedWhileInactive.clear();
}

bool CSoundUpdater::IsPausedByAnyone(ISoundOGG* sound) {
  return sound->IsPaused() || Contains(m_Held, sound) || Contains(m_PausedWhileInactive, sound);
}

}  // namespace Pannato
