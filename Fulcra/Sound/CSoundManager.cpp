/*
 * Keeps the program's loaded samples in a counted list, hands out voices from a fixed pool to play
 * them, and drives one music stream. Create starts the sound device, sets g_pSoundManager and
 * registers Update as an idle callback; Destroy undoes these steps in reverse. Play takes a voice,
 * converts the gains with GainToDirectSound and starts the sample's CSoundDX; Update frees voices
 * whose sound has ended and polls the music. Flush must be called before Play or PlayMusic. Most
 * methods take m_Lock, a recursive mutex, so StopVoice can call FindVoice while already holding
 * it.
 */
#include "Fulcra/Sound/CSoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/CMusicStream.h"
#include "Fulcra/Sound/CSoundDX.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/SoundBuffer.h"

CSoundManager* g_pSoundManager = nullptr;
std::atomic<float> g_fSampleMasterVolume{1.0f};
std::atomic<float> g_fMusicMasterVolume{1.0f};
uint32_t g_nVoiceSequence = 1;
int32_t g_nMusicVolume = 0;
int32_t g_nMusicPan = 0;
bool g_bMusicMuted = false;

namespace {

const uint32_t kSampleFlags = Platform::kBufferCtrlFrequency | Platform::kBufferCtrlPan | Platform::kBufferCtrlVolume;
const uint32_t kSampleBuffers = 10;

// This runs as an idle callback, so it checks the global in case the manager is gone.
void IdleUpdate() {
  if (g_pSoundManager) g_pSoundManager->Update();
}

// Music is heard only while the engine renders (not while the application is inactive or
// the device is away) and the main thread keeps pumping messages.
bool IsProgramAudible() { return g_bReadyToRender && !(g_pIdleSensor && g_pIdleSensor->IsIdle()); }

}  // namespace

void GainToDirectSound(bool useSampleMaster, float gainLeft, float gainRight, int32_t* volume, int32_t* pan) {
  const float master = useSampleMaster ? g_fSampleMasterVolume : g_fMusicMasterVolume;
  const float left = std::clamp(gainLeft, 0.0f, 1.0f) * master;
  const float right = std::clamp(gainRight, 0.0f, 1.0f) * master;
  const float loudest = std::max(left, right);
  *pan = loudest < 0.000001f ? 0 : static_cast<int32_t>((right * 10000.0f - left * 10000.0f) / loudest);
  // The volume is the tenth root of the loudest gain mapped to -10000..0: a gain of 1 gives 0 and
  // a gain of 0 gives -10000. A gain of 0.5 has a root of about 0.933, which gives a volume of
  // about -670.
  const float root = std::pow(loudest, 0.1f);
  *volume = -10000 - static_cast<int32_t>(root * -10000.0f);
}

int PlaySample(SoundSample* sample, float gainLeft, float gainRight, float pitch) {
  return g_pSoundManager->Play(sample, gainLeft, gainRight, pitch);
}

CSoundManager* CSoundManager::Create() {
  StartDirectSound();
  g_pSoundManager = new CSoundManager;
  // The callback is added only after the global is set, so IdleUpdate finds the manager from its
  // first call.
  AddIdleCallback(IdleUpdate);
  return g_pSoundManager;
}

void CSoundManager::Destroy(CSoundManager* manager) {
  // Voices and music are stopped first, so no buffer or stream is still playing when the device is
  // released.
  manager->StopAll();
  manager->StopMusic();
  RemoveIdleCallback(IdleUpdate);
  ReleaseDirectSound();
  // The global is cleared only when it points at this manager, so destroying another manager
  // leaves it alone.
  if (g_pSoundManager == manager) g_pSoundManager = nullptr;
  delete manager;
}

// Voice ids restart with each manager; the first voice played gets id 2.
CSoundManager::CSoundManager() { g_nVoiceSequence = 1; }

CSoundManager::~CSoundManager() {
  while (m_pSamples) {
    SoundSample* next = m_pSamples->next;
    delete m_pSamples->sound;
    delete[] m_pSamples->path;
    delete m_pSamples;
    m_pSamples = next;
  }
}

void CSoundManager::SetBaseDirectory(const char* directory) {
  std::lock_guard lock(m_Lock);
  AppendBackslash(m_szBaseDirectory, sizeof(m_szBaseDirectory), directory);
}

SoundSample* CSoundManager::LoadSample(const char* name, bool looping) {
  std::lock_guard lock(m_Lock);
  char fileName[256];
  char path[512];
  SCharBuf(fileName).Format("%s.wav", name);
  SCharBuf(path).Format("%s%s", m_szBaseDirectory, fileName);
  for (SoundSample* sample = m_pSamples; sample; sample = sample->next) {
    // Samples are shared by full path, compared without case; a repeat load only adds a reference
    // and keeps the looping flag of the first load.
    if (strcasecmp(sample->path, path) == 0) {
      ++sample->refCount;
      return sample;
    }
  }
  SoundSample* sample = new SoundSample{1, new char[strlen(path) + 1], looping, nullptr, m_pSamples};
  strcpy(sample->path, path);
  // Without a device the sample is still listed but has no sound, so Play and FreeSample work on
  // it without playing anything.
  if (GetDirectSound()) CreateSoundFromWave(path, kSampleFlags, kSampleBuffers, &sample->sound);
  m_pSamples = sample;
  ++m_nSampleCount;
  return sample;
}

void CSoundManager::FreeSample(SoundSample* sample) {
  std::lock_guard lock(m_Lock);
  // Only the last release stops and frees the sample; next is read before a voice is freed because
  // Free relinks that voice.
  if (--sample->refCount > 0) return;
  for (SoundVoice* voice = m_Voices.GetActive(); voice;) {
    SoundVoice* next = voice->next;
    if (voice->sample == sample) {
      if (sample->sound) sample->sound->Stop();
      m_Voices.Free(voice);
    }
    voice = next;
  }
  SoundSample** link = &m_pSamples;
  while (*link && *link != sample) link = &(*link)->next;
  if (*link) {
    *link = sample->next;
    --m_nSampleCount;
  }
  delete sample->sound;
  delete[] sample->path;
  delete sample;
}

// The head of the free list, or in steal mode the oldest voice that doesn't loop.
SoundVoice* CSoundManager::TakeVoice() {
  if (SoundVoice* voice = m_Voices.Take()) return voice;
  // With any other steal mode, Play returns 1 when all 46 voices are busy.
  if (m_nStealMode != 1) return nullptr;
  SoundVoice* oldest = nullptr;
  for (SoundVoice* voice = m_Voices.GetActive(); voice; voice = voice->next) {
    if (!voice->looping && (!oldest || voice->id < oldest->id)) oldest = voice;
  }
  if (!oldest) return nullptr;
  // The free list was empty, so the freed voice is the only one on it, and Take hands it straight
  // back at the front of the active list.
  m_Voices.Free(oldest);
  return m_Voices.Take();
}

int CSoundManager::Play(SoundSample* sample, float gainLeft, float gainRight, float pitch) {
  std::lock_guard lock(m_Lock);
  if (!m_bFlushed) FATAL("Call Flush() first");
  if (gainRight < 0.0f) gainRight = gainLeft;
  // The sample master applies here and once more in the volume law.
  gainLeft = std::clamp(gainLeft, 0.0f, 1.0f) * g_fSampleMasterVolume;
  gainRight = std::clamp(gainRight, 0.0f, 1.0f) * g_fSampleMasterVolume;
  SoundVoice* voice = TakeVoice();
  if (!voice) return 1;
  voice->id = ++g_nVoiceSequence;
  voice->looping = sample->looping;
  voice->sample = sample;
  // Without a device the voice is still taken and recorded; Update frees it on its next run.
  if (!GetDirectSound()) return 0;
  GainToDirectSound(true, gainLeft, gainRight, &voice->volume, &voice->pan);
  // Pitch is a factor on 44100 Hz: 1.0 gives 44100 and 0.5 gives 22050.
  voice->frequency = static_cast<uint32_t>(pitch * 44100.0f);
  if (!sample->sound) return 0;
  sample->sound->Play(sample->looping, voice->volume, voice->frequency, voice->pan);
  // The frequency is set once more on the buffer that Play chose, found by its index.
  if (Platform::SoundBuffer* buffer = sample->sound->GetBuffer(sample->sound->GetChosenIndex())) {
    buffer->SetFrequency(voice->frequency);
  }
  return 0;
}

SoundVoice* CSoundManager::FindVoice(uint32_t id) {
  std::lock_guard lock(m_Lock);
  for (SoundVoice* voice = m_Voices.GetActive(); voice; voice = voice->next) {
    if (voice->id == id) return voice;
  }
  return nullptr;
}

void CSoundManager::StopVoice(uint32_t id) {
  std::lock_guard lock(m_Lock);
  // Because m_Lock is recursive, FindVoice taking it again here doesn't block.
  SoundVoice* voice = FindVoice(id);
  if (!voice) return;
  if (voice->sample->sound) voice->sample->sound->Stop();
  m_Voices.Free(voice);
}

void CSoundManager::StopAll() {
  std::lock_guard lock(m_Lock);
  // Free takes the voice off the active list, so the head changes on each pass and the loop ends
  // when the list is empty.
  while (SoundVoice* voice = m_Voices.GetActive()) {
    if (voice->sample->sound) voice->sample->sound->Stop();
    m_Voices.Free(voice);
  }
}

// No lock is taken because the master is atomic; the new value applies only to later Play calls.
void CSoundManager::SetSampleVolume(float volume) { g_fSampleMasterVolume = std::clamp(volume, 0.0f, 1.0f); }

void CSoundManager::ResumeLoops() {
  std::lock_guard lock(m_Lock);
  // Nothing restarts while the frame timer is paused; otherwise looping voices replay with their
  // stored volume, frequency and pan.
  if (g_pFrameTimer && g_pFrameTimer->IsPaused()) return;
  for (SoundVoice* voice = m_Voices.GetActive(); voice; voice = voice->next) {
    if (voice->looping && voice->sample->sound) {
      voice->sample->sound->Play(true, voice->volume, voice->frequency, voice->pan);
    }
  }
}

void CSoundManager::Update() {
  std::lock_guard lock(m_Lock);
  for (SoundVoice* voice = m_Voices.GetActive(); voice;) {
    SoundVoice* next = voice->next;
    // A looping voice stays until it is stopped. Any other voice goes once no buffer of its sample
    // is playing, and without a device every voice goes.
    const bool finished = !voice->looping && !(voice->sample->sound && voice->sample->sound->IsPlaying());
    if (!GetDirectSound() || finished) m_Voices.Free(voice);
    voice = next;
  }
  if (m_pMusic) m_pMusic->Poll(IsProgramAudible());
}

void CSoundManager::PlayMusic(const char* name) {
  std::lock_guard lock(m_Lock);
  if (!m_bFlushed) FATAL("call Flush before");
  CloseMusicLocked();
  if (!GetDirectSound()) return;
  m_pMusic = new CMusicStream;
  // When Open fails, the stream object stays, unplayed, until the next PlayMusic or StopMusic
  // closes it.
  if (!m_pMusic->Open(name)) return;
  m_pMusic->Play();
  ApplyMusicVolumeLocked();
}

void CSoundManager::StopMusic() {
  std::lock_guard lock(m_Lock);
  CloseMusicLocked();
}

// The caller must already hold m_Lock.
void CSoundManager::CloseMusicLocked() {
  if (!m_pMusic) return;
  m_pMusic->Close();
  delete m_pMusic;
  m_pMusic = nullptr;
}

void CSoundManager::SetMusicVolume(float volume) {
  std::lock_guard lock(m_Lock);
  g_fMusicMasterVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolumeLocked();
}

void CSoundManager::ApplyMusicVolumeLocked() {
  const float master = g_fMusicMasterVolume;
  // The music values are stored even when no music is playing, so a later unmute or PlayMusic uses
  // them.
  GainToDirectSound(false, master, master, &g_nMusicVolume, &g_nMusicPan);
  if (!m_pMusic || !m_pMusic->IsPlaying()) return;
  // Music held silent while the program isn't audible stays so (a new piece too); it gets
  // the new volume when it is unmuted.
  if (g_bMusicMuted) {
    m_pMusic->Silence();
  } else {
    m_pMusic->SetVolumeAndBalance(g_nMusicVolume, g_nMusicPan);
  }
}

bool CSoundManager::IsMusicPlaying() {
  std::lock_guard lock(m_Lock);
  return m_pMusic && m_pMusic->IsPlaying();
}

bool CSoundManager::IsMusicPaused() {
  std::lock_guard lock(m_Lock);
  return m_pMusic && m_pMusic->IsPaused();
}
