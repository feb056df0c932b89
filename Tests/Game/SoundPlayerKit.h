#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Platform/Window/Message.h"
#include "Src/Game/PN_EffectSoundSource.h"
#include "Src/Game/PN_SoundIds.h"

// A sound that writes down what is asked of it; the test sets what it reports.
class CRecordingSound : public ISoundOGG {
 public:
  void Play(bool loop) override {
    Note(loop ? "Play(loop)" : "Play");
    m_bPlaying = true;
  }
  void Stop() override {
    Note("Stop");
    m_bPlaying = false;
  }
  void Update() override { Note("Update"); }
  void Pause() override { Note("Pause"); }
  void Resume() override { Note("Resume"); }
  void SetVolume(float volume) override { m_fVolume = volume; }
  float GetVolume() override { return m_fVolume; }
  bool IsPlaying() override { return m_bPlaying; }
  bool IsPaused() override { return m_bPaused; }
  void AddListener(const SoundListenerHandle&) override {}

  std::vector<std::string> m_Log;
  bool m_bPlaying = false;
  bool m_bPaused = false;
  float m_fVolume = 1.0f;

 private:
  void Note(const char* call) { m_Log.push_back(call); }
};

// The effect sounds by name: every name of the table is there (silent) unless the test gives
// it a sound or takes it out.
class CSoundTable : public Pannato::IEffectSoundSource {
 public:
  bool FindSound(const char* name, ISoundOGG** sound) const override {
    if (m_Missing.count(name)) return false;
    const auto found = m_Sounds.find(name);
    *sound = found == m_Sounds.end() ? nullptr : found->second;
    return true;
  }

  void Set(int32_t id, ISoundOGG* sound) { m_Sounds[Pannato::GetEffectSoundName(id)] = sound; }

  std::map<std::string, ISoundOGG*> m_Sounds;
  std::set<std::string> m_Missing;
};

// The window's activity as the window procedure hears of it.
inline void SetAppActive(bool active) { EngineWindowProc(nullptr, Platform::kMsgActivateApp, active ? 1 : 0, 0); }
