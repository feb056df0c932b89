#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "Fulcra/Core/CThread.h"

class ISoundOGG;

namespace Pannato {

// The game's sound worker: every 16 ms it services the sounds that play, refilling streams,
// pausing everything while the window is inactive and dropping what has ended. The main
// thread appends to its list while it runs; the list is taken under a lock around each
// append and each pass.
//
// Pauses belong to whoever made them. A decoded sound never reports itself paused, so the
// worker keeps listed what the player holds paused (Hold) and what it paused itself for an
// inactive window; on activation it resumes only the latter, and never a held one.
class CSoundUpdater : public CThread {
 public:
  CSoundUpdater();
  // Stops the thread before the list goes.
  ~CSoundUpdater() override;

  // One pass, then 16 ms of sleep.
  bool Run() override;
  // One pass over the list.
  void ServiceSounds();

  // A sound may be listed more than once; its entries go when it has ended.
  void Add(ISoundOGG* sound);
  // A held sound stays listed while it neither plays nor reports paused.
  void Hold(ISoundOGG* sound);
  void Release(ISoundOGG* sound);

  size_t GetCount();
  bool IsListed(ISoundOGG* sound);

 private:
  static bool Contains(const std::vector<ISoundOGG*>& sounds, const ISoundOGG* sound);
  void PauseForInactivity(ISoundOGG* sound);
  void ResumeAfterInactivity();
  bool IsPausedByAnyone(ISoundOGG* sound);

  std::mutex m_Lock;
  std::vector<ISoundOGG*> m_Sounds;
  std::vector<ISoundOGG*> m_Held;
  std::vector<ISoundOGG*> m_PausedWhileInactive;
};

}  // namespace Pannato
