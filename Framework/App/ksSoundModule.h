#pragma once

#include <cstdint>
#include <vector>

#include "Framework/App/ksModule.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

// Plays a list of music tracks one after the other through the sound manager's music
// stream, from the start again when the list loops. A track is a name below the music
// folder, without its extension. Runs while a state wants it; stopping it stops the music
// and empties the list. Main thread only.
class CSoundModule : public IModule {
 public:
  CSoundModule();
  ~CSoundModule() override;

  // Once the current track has stopped, the next one plays; past the last, the first again
  // when looping, else none. Nothing happens without a current track, while the music plays
  // or is paused, or without a sound manager.
  void Update() override;

  // Appended to the list; the first track of an empty list plays at once.
  void AppendTrack(const char* name);
  // No track, no current index; the music plays on.
  void ClearPlayList();
  void SetLoop(bool loop) { m_bLoop = loop; }
  bool GetLoop() const { return m_bLoop; }
  // -1 when no track is current.
  int32_t GetCurrentIndex() const { return m_nCurrentIndex; }
  uint32_t GetTrackCount() const { return static_cast<uint32_t>(m_aPlayList.size()); }

 protected:
  void OnStop() override;

 private:
  // The current track through the music stream: loose files sit beside the content folder,
  // archived ones in the archive's music folder.
  void PlayCurrent() const;

  std::vector<CStr> m_aPlayList;
  int32_t m_nCurrentIndex = -1;
  bool m_bLoop = true;
};

extern CSoundModule* g_pSoundModule;

}  // namespace Kestrom
