#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Game/PN_SoundUpdater.h"

class IAudioSystem;
class ISoundOGG;

namespace Pannato {

class IEffectSoundSource;

// Set by the game's idle callback when it paused the music while the main thread stalled;
// the states clear it at the start of each frame, and the music resumes only while it is
// clear.
extern std::atomic<bool> g_bIdleRan;

// The game's sound effects by id and its music: three in-game tracks in rotation, or the
// menu's track. The "Game" and "Menu" states each own one and update it every frame; game
// objects reach the game's player through the context. Everything runs on the main thread
// except PauseMusic, which the idle sensor's thread may call; what plays is serviced by the
// worker.
class CSoundPlayer : public CMemWatch {
 public:
  static constexpr int32_t kMusicSlotCount = 4;
  static constexpr int32_t kMenuMusicSlot = 0;

  CSoundPlayer();
  // Stops and joins the worker before anything else, then destroys the music streams.
  ~CSoundPlayer() override;
  CSoundPlayer(const CSoundPlayer&) = delete;
  CSoundPlayer& operator=(const CSoundPlayer&) = delete;

  // Takes the effect sounds from the source (a missing one is fatal, naming it) and opens the
  // music in the folder through the file system: "cook1.ogg" to "cook3.ogg" in slots 1-3 in
  // the game, "menu.ogg" and "cook1.ogg" in slots 0 and 1 in the menu.
  void Init(const char* folder, bool inGame, const IEffectSoundSource& effects);

  // Plays the effect (after its random variant) and lists it for the worker. A playing
  // effect is left alone unless allowRestart; then stopFirst restarts it from its start.
  // Nothing happens with sound disabled or for an empty slot; an id outside the table is
  // reported.
  void PlaySound(int32_t id, bool loop, bool allowRestart, bool stopFirst);
  // Starts a music slot that is not playing and makes it the current one.
  void PlayMusic(int32_t slot, bool loop);
  // Once a frame: keeps the worker running while sounds are listed, resumes music that the
  // idle callback paused, and keeps the right track going.
  void Update();
  // In the game: the next track from its start.
  void NextTrack();
  // true pauses every effect and holds it until false resumes them.
  void PauseAll(bool pause);
  void StopMusic();
  // Pauses the current music; any thread may call it. Nothing happens once the player is
  // being destroyed; the caller keeps it alive across the call.
  void PauseMusic();
  // Both limit the volume to 0..1.
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void StopSound(int32_t id);
  void StopMusicSlot(int32_t slot);
  // -1 for a sound that is no effect of this player.
  int32_t FindSoundId(const ISoundOGG* sound) const;

  // Ids 31, 37 and 48 stand for a few variants drawn with the engine's random numbers.
  static int32_t GetRandomVariant(int32_t id);

  void SetSoundEnabled(bool enabled) { m_bSoundEnabled = enabled; }
  bool IsSoundEnabled() const { return m_bSoundEnabled; }
  // Null outside the table or for an empty slot.
  ISoundOGG* GetEffectSound(int32_t id) const;
  ISoundOGG* GetMusic(int32_t slot) const;
  // -1 before any music played.
  int32_t GetCurrentMusicSlot() const { return m_nCurrentMusic; }
  int32_t GetTrack() const { return m_nTrack; }
  // The in-game track (0..2) that plays next; others are reported and change nothing.
  void SetTrack(int32_t track);
  // Null before Init.
  CSoundUpdater* GetWorker() const { return m_pWorker.get(); }

 private:
  static bool IsEffectId(int32_t id);
  static bool IsMusicSlot(int32_t slot);
  void OpenMusic(const char* folder, int32_t slot, const char* file);
  void UpdateGameMusic();
  void UpdateMenuMusic();
  static bool IsPlayingOrPaused(ISoundOGG* sound);

  std::unique_ptr<CSoundUpdater> m_pWorker;
  IAudioSystem* m_pAudio = nullptr;
  ISoundOGG* m_apEffects[kEffectSoundCount] = {};
  ISoundOGG* m_apMusic[kMusicSlotCount] = {};
  bool m_bSoundEnabled = true;
  int32_t m_nTrack = 0;
  std::atomic<int32_t> m_nCurrentMusic{-1};
  bool m_bInGame = false;
  bool m_bEffectsHeld = false;
  std::atomic<bool> m_bShuttingDown{false};
  // Taken by PauseMusic and around the music's creation and teardown.
  std::mutex m_MusicLock;
};

}  // namespace Pannato
