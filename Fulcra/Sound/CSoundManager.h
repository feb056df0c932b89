#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "Fulcra/Core/CMemWatch.h"

class CSoundDX;
class CMusicStream;

// One loaded WAVE file, shared by name and counted.
struct SoundSample {
  int32_t refCount;
  char* path;
  bool looping;
  CSoundDX* sound;  // none without a sound device
  SoundSample* next;
};

struct SoundVoice {
  uint32_t id;
  bool looping;
  SoundSample* sample;
  int32_t volume;
  int32_t pan;
  uint32_t frequency;
  SoundVoice* next;
  SoundVoice* previous;
};

// The 46 voices: a free list (head and tail) and an active list, newest first.
class VoicePool {
 public:
  static const int kVoiceCount = 46;

  VoicePool();
  ~VoicePool();

  // The head of the free list, moved to the front of the active list; null when none is free.
  SoundVoice* Take();
  void Free(SoundVoice* voice);
  SoundVoice* GetActive() const { return m_pActive; }

 private:
  SoundVoice* m_pVoices;
  SoundVoice* m_pFreeHead = nullptr;
  SoundVoice* m_pFreeTail = nullptr;
  SoundVoice* m_pActive = nullptr;
};

// Sample and music playback. Update runs on the main thread every frame and on the idle
// sensor's thread while the main thread is busy, so every operation holds the manager's lock.
class CSoundManager : public CMemWatch {
 public:
  static CSoundManager* Create();
  static void Destroy(CSoundManager* manager);

  SoundSample* LoadSample(const char* name, bool looping);
  void FreeSample(SoundSample* sample);
  void Flush() { m_bFlushed = true; }
  // 0 when a voice was started (or there is no sound device), 1 when no voice could be had.
  int Play(SoundSample* sample, float gainLeft, float gainRight, float pitch);
  void StopVoice(uint32_t id);
  SoundVoice* FindVoice(uint32_t id);
  void StopAll();
  void SetSampleVolume(float volume);
  void ResumeLoops();
  void Update();

  void PlayMusic(const char* name);
  void StopMusic();
  void SetMusicVolume(float volume);
  bool IsMusicPlaying();
  bool IsMusicPaused();

  void SetStealMode(int32_t mode) { m_nStealMode = mode; }
  void SetBaseDirectory(const char* directory);
  const char* GetBaseDirectory() const { return m_szBaseDirectory; }
  CMusicStream* GetMusicStream() { return m_pMusic; }
  uint32_t GetSampleCount() const { return m_nSampleCount; }

 private:
  CSoundManager();
  ~CSoundManager() override;

  SoundVoice* TakeVoice();
  void CloseMusicLocked();
  void ApplyMusicVolumeLocked();

  std::recursive_mutex m_Lock;
  char m_szBaseDirectory[260] = {};
  SoundSample* m_pSamples = nullptr;
  uint32_t m_nSampleCount = 0;
  CMusicStream* m_pMusic = nullptr;
  bool m_bFlushed = false;
  int32_t m_nStealMode = 0;
  VoicePool m_Voices;
};

// The program's sound manager; null while there is none.
extern CSoundManager* g_pSoundManager;
// Linear master gains 0..1 for samples and for music.
extern std::atomic<float> g_fSampleMasterVolume;
extern std::atomic<float> g_fMusicMasterVolume;
// The id of the last started voice.
extern uint32_t g_nVoiceSequence;
// The music's volume and pan as last computed, and whether it is held silent; changed
// under the manager's lock.
extern int32_t g_nMusicVolume;
extern int32_t g_nMusicPan;
extern bool g_bMusicMuted;

// Linear gains and a master volume as a sound device's volume and pan.
void GainToDirectSound(bool useSampleMaster, float gainLeft, float gainRight, int32_t* volume, int32_t* pan);
int PlaySample(SoundSample* sample, float gainLeft, float gainRight, float pitch);
