/*
 * Plays the game's effects and music through the engine's audio system and hands every started
 * sound to a worker thread that services it. Init fills the effect table from a source and opens
 * the music streams into slots. Update, called every frame, starts the worker once sounds are
 * listed, resumes music the idle callback paused, and either rotates the in-game tracks or keeps
 * the menu track looping. The music table is taken under a lock because PauseMusic may run on
 * another thread. The destructor stops the worker before destroying any stream.
 */
#include "Src/Game/PN_SoundPlayer.h"

#include <algorithm>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Src/Game/PN_EffectSoundSource.h"

namespace Pannato {

std::atomic<bool> g_bIdleRan{false};

namespace {

// In-game tracks sit in slots 1 to 3; slot 0 is the menu's.
const int32_t kFirstTrackSlot = 1;
const int32_t kTrackCount = 3;
// The clock sleeps whole milliseconds: this is 19 ms.
const float kTrackChangeSeconds = 0.0195f;

// First ids of the variant groups; GetRandomVariant adds an offset to each.
const int32_t kJam = 31;
const int32_t kPlate = 37;
const int32_t kPourWine = 48;

}  // namespace

CSoundPlayer::CSoundPlayer() = default;

CSoundPlayer::~CSoundPlayer() {
  // Set before taking the lock: a PauseMusic that gets the lock afterwards returns instead of
  // pausing a destroyed stream.
  m_bShuttingDown = true;
  if (m_pWorker) m_pWorker->Stop();
  m_pWorker.reset();
  {
    std::lock_guard lock(m_MusicLock);
    for (ISoundOGG*& music : m_apMusic) {
      if (!music) continue;
      music->Stop();
      // Only the music streams are destroyed here; the effect sounds are not.
      m_pAudio->DestroySound(music);
    }
  }
  DestroyAudioSystem(m_pAudio);
  m_bShuttingDown = false;
}

void CSoundPlayer::Init(const char* folder, bool inGame, const IEffectSoundSource& effects) {
  // PlaySound, PlayMusic, Update and PauseAll do nothing until the worker exists.
  m_pWorker = std::make_unique<CSoundUpdater>();
  m_bInGame = inGame;
  for (int32_t id = 0; id < kEffectSoundCount; ++id) {
    const char* name = GetEffectSoundName(id);
    if (!effects.FindSound(name, &m_apEffects[id])) FATAL("No such sound: %s", name);
  }
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  // The audio system is created only after every effect was found; OpenMusic below needs it.
  CreateAudioSystem(&m_pAudio, GetDirectSound(), callbacks);
  if (inGame) {
    OpenMusic(folder, 1, "cook1.ogg");
    OpenMusic(folder, 2, "cook2.ogg");
    OpenMusic(folder, 3, "cook3.ogg");
  } else {
    // In the menu, slot 1 holds "cook1.ogg", which UpdateMenuMusic stops whenever it plays.
    OpenMusic(folder, kMenuMusicSlot, "menu.ogg");
    OpenMusic(folder, 1, "cook1.ogg");
  }
}

void CSoundPlayer::OpenMusic(const char* folder, int32_t slot, const char* file) {
  char path[1024];
  // The folder is prefixed as it stands, so it must end with a separator: "Music/" and "cook1.ogg"
  // give "Music/cook1.ogg".
  SCharBuf(path).Format("%s%s", folder, file);
  ISoundOGG* music = m_pAudio->CreateSound(path, false, 1);
  // Only storing the stream is locked; opening it runs unlocked.
  std::lock_guard lock(m_MusicLock);
  m_apMusic[slot] = music;
}

void CSoundPlayer::PlaySound(int32_t id, bool loop, bool allowRestart, bool stopFirst) {
  ASSERT(IsEffectId(id), "No effect sound %d", id);
  if (!IsEffectId(id) || !m_bSoundEnabled || !m_pWorker) return;
  // The variant is drawn before the lookup, so a request for 31 may play 32 or 33.
  ISoundOGG* sound = m_apEffects[GetRandomVariant(id)];
  if (!sound) return;
  if (sound->IsPlaying()) {
    // A playing effect with allowRestart false is left alone. With allowRestart true and stopFirst
    // false, Play is called on it without a stop.
    if (!allowRestart) return;
    if (stopFirst) sound->Stop();
  }
  sound->Play(loop);
  // The worker may get the same sound again; its entries go when it ends.
  m_pWorker->Add(sound);
}

void CSoundPlayer::PlayMusic(int32_t slot, bool loop) {
  ASSERT(IsMusicSlot(slot), "No music slot %d", slot);
  if (!IsMusicSlot(slot) || !m_bSoundEnabled || !m_pWorker) return;
  ISoundOGG* music = m_apMusic[slot];
  // A playing slot is neither restarted nor made current.
  if (!music || music->IsPlaying()) return;
  music->Play(loop);
  m_nCurrentMusic = slot;
  m_pWorker->Add(music);
}

void CSoundPlayer::Update() {
  if (!m_pWorker) return;
  // The worker thread starts only once something is listed, and is not started again while it is
  // active.
  if (!m_pWorker->IsActive() && m_pWorker->GetCount() > 0) m_pWorker->Start();
  // Music that the idle callback paused plays on with the first normal frame, unless the
  // window is inactive: the worker resumes what it paused itself.
  const int32_t current = m_nCurrentMusic;
  if (!g_bIdleRan && IsAppActive() && IsMusicSlot(current) && m_apMusic[current] && m_apMusic[current]->IsPaused()) {
    m_apMusic[current]->Resume();
  }
  if (m_bInGame) {
    UpdateGameMusic();
  } else {
    UpdateMenuMusic();
  }
}

void CSoundPlayer::UpdateGameMusic() {
  ISoundOGG* track = m_apMusic[kFirstTrackSlot + m_nTrack];
  // A track counts as over only when it neither plays nor is paused; then the next slot follows,
  // e.g. track 2 wraps to 0 in slot 1. A missing stream halts the rotation.
  if (!track || IsPlayingOrPaused(track)) return;
  m_nTrack = (m_nTrack + 1) % kTrackCount;
  PlayMusic(kFirstTrackSlot + m_nTrack, false);
}

void CSoundPlayer::UpdateMenuMusic() {
  ISoundOGG* gameTrack = m_apMusic[kFirstTrackSlot];
  if (gameTrack && gameTrack->IsPlaying()) gameTrack->Stop();
  ISoundOGG* menuTrack = m_apMusic[kMenuMusicSlot];
  // The menu track loops, so it is played again only after something stopped it.
  if (menuTrack && !IsPlayingOrPaused(menuTrack)) PlayMusic(kMenuMusicSlot, true);
}

void CSoundPlayer::SetTrack(int32_t track) {
  const bool valid = track >= 0 && track < kTrackCount;
  ASSERT(valid, "No in-game track %d", track);
  if (valid) m_nTrack = track;
}

void CSoundPlayer::NextTrack() {
  if (!m_bInGame) return;
  // All three track slots are stopped, whichever was playing, before the short pause.
  for (int32_t slot = kFirstTrackSlot; slot < kFirstTrackSlot + kTrackCount; ++slot) StopMusicSlot(slot);
  SleepSeconds(kTrackChangeSeconds);
  m_nTrack = (m_nTrack + 1) % kTrackCount;
  PlayMusic(kFirstTrackSlot + m_nTrack, false);
}

// The worker keeps held effects listed; they are held before they pause and let go only
// after they resume, so that no pass finds one silent and unheld.
void CSoundPlayer::PauseAll(bool pause) {
  // Repeating the same value does nothing, so holds are never doubled and a resume only follows a
  // pause.
  if (!m_pWorker || pause == m_bEffectsHeld) return;
  m_bEffectsHeld = pause;
  for (ISoundOGG* sound : m_apEffects) {
    if (!sound) continue;
    if (pause) {
      m_pWorker->Hold(sound);
      sound->Pause();
    } else {
      sound->Resume();
      m_pWorker->Release(sound);
    }
  }
}

void CSoundPlayer::StopMusic() {
  // Every slot is stopped, the menu's included, without taking the lock.
  for (ISoundOGG* music : m_apMusic) {
    if (music) music->Stop();
  }
}

void CSoundPlayer::PauseMusic() {
  std::lock_guard lock(m_MusicLock);
  if (m_bShuttingDown) return;
  // The atomic is read once, so the check and the pause use the same slot.
  const int32_t current = m_nCurrentMusic;
  if (IsMusicSlot(current) && m_apMusic[current]) m_apMusic[current]->Pause();
}

void CSoundPlayer::SetSoundVolume(float volume) {
  // E.g. 1.3 becomes 1.0 and -0.2 becomes 0.0.
  volume = std::clamp(volume, 0.0f, 1.0f);
  for (ISoundOGG* sound : m_apEffects) {
    if (sound) sound->SetVolume(volume);
  }
}

void CSoundPlayer::SetMusicVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  for (ISoundOGG* music : m_apMusic) {
    if (music) music->SetVolume(volume);
  }
}

void CSoundPlayer::StopSound(int32_t id) {
  ASSERT(IsEffectId(id), "No effect sound %d", id);
  if (IsEffectId(id) && m_apEffects[id]) m_apEffects[id]->Stop();
}

void CSoundPlayer::StopMusicSlot(int32_t slot) {
  ASSERT(IsMusicSlot(slot), "No music slot %d", slot);
  if (IsMusicSlot(slot) && m_apMusic[slot]) m_apMusic[slot]->Stop();
}

int32_t CSoundPlayer::FindSoundId(const ISoundOGG* sound) const {
  if (!sound) return -1;
  // Matching is by pointer, so a playing variant reports its own id, e.g. 32 and not 31.
  const auto found = std::find(std::begin(m_apEffects), std::end(m_apEffects), sound);
  return found == std::end(m_apEffects) ? -1 : static_cast<int32_t>(found - std::begin(m_apEffects));
}

int32_t CSoundPlayer::GetRandomVariant(int32_t id) {
  switch (id) {
    case kJam:
      // For a non-negative draw this gives 31, 32 or 33.
      return kJam + RandInt() % 3;
    case kPlate:
    case kPourWine:
      // The low bit picks 37 or 38, or 48 or 49.
      return id + (RandInt() & 1);
    default:
      return id;
  }
}

ISoundOGG* CSoundPlayer::GetEffectSound(int32_t id) const { return IsEffectId(id) ? m_apEffects[id] : nullptr; }

ISoundOGG* CSoundPlayer::GetMusic(int32_t slot) const { return IsMusicSlot(slot) ? m_apMusic[slot] : nullptr; }

bool CSoundPlayer::IsEffectId(int32_t id) { return id >= 0 && id < kEffectSoundCount; }

bool CSoundPlayer::IsMusicSlot(int32_t slot) { return slot >= 0 && slot < kMusicSlotCount; }

// The sound must not be null.
bool CSoundPlayer::IsPlayingOrPaused(ISoundOGG* sound) { return sound->IsPlaying() || sound->IsPaused(); }

}  // namespace Pannato
