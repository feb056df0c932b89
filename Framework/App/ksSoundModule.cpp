/*
 * Drives the music playlist. AppendTrack starts the first track, Update advances the index each
 * time the music stream stops, and PlayCurrent builds each track's path. The index is -1 whenever
 * no track is current.
 */
#include "Framework/App/ksSoundModule.h"

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Sound/CSoundManager.h"

namespace Kestrom {

CSoundModule* g_pSoundModule = nullptr;

CSoundModule::CSoundModule() : IModule("SoundModule", MODULE_SOUND) { g_pSoundModule = this; }

CSoundModule::~CSoundModule() { g_pSoundModule = nullptr; }

void CSoundModule::Update() {
  CSoundManager* manager = g_pSoundManager;
  if (m_aPlayList.empty() || m_nCurrentIndex < 0 || !manager) return;
  if (manager->IsMusicPlaying() || manager->IsMusicPaused()) return;
  ++m_nCurrentIndex;
  // With three tracks at index 2, the step to 3 wraps to 0 when looping; otherwise it ends the
  // list at -1.
  if (m_nCurrentIndex >= static_cast<int32_t>(m_aPlayList.size())) m_nCurrentIndex = m_bLoop ? 0 : -1;
  if (m_nCurrentIndex >= 0) PlayCurrent();
}

void CSoundModule::AppendTrack(const char* name) {
  m_aPlayList.emplace_back(name);
  // Only an append to an empty list plays at once. A list that ended at -1 stays silent after a
  // further append.
  if (m_aPlayList.size() > 1) return;
  m_nCurrentIndex = 0;
  PlayCurrent();
}

void CSoundModule::ClearPlayList() {
  m_aPlayList.clear();
  m_nCurrentIndex = -1;
}

void CSoundModule::PlayCurrent() const {
  CSoundManager* manager = g_pSoundManager;
  if (!manager) return;
  // A track "Intro" plays as "VFS/Music/Intro" from the archive, or as "../Music/WAV/Intro" from
  // loose files.
  const char* format = CVFS::IsArchiveMode() ? "VFS/Music/%s" : "../Music/WAV/%s";
  manager->PlayMusic(CStr::Format(format, m_aPlayList[static_cast<size_t>(m_nCurrentIndex)].GetText()).GetText());
}

void CSoundModule::OnStop() {
  if (CSoundManager* manager = g_pSoundManager) manager->StopMusic();
  ClearPlayList();
  // Looping returns to its default for the next start.
  m_bLoop = true;
}

}  // namespace Kestrom
