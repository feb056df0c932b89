#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Framework/App/ksPtrToMember.h"
#include "Fulcra/Core/CStr.h"

struct SoundSample;

namespace Pannato {

// A sequence of arrow keys ("L", "R", "U", "D") that does something when typed in a row.
struct SKeySequence {
  CStr m_szTarget;
  CStr m_szTyped;
  void (*m_pfnCallback)() = nullptr;
  std::unique_ptr<PtrToMember0::iPtr> m_pCallback;
  bool m_bRecordingOff = false;
  SoundSample* m_pSample = nullptr;  // played when the sequence is complete
};

// The menu's recogniser of key sequences: each frame it takes the arrow that went down and
// every entry that records appends it; a click empties every typed sequence, and so does a
// run past 200 letters. A complete sequence calls its callbacks, plays its sample and starts
// again. Main thread.
class CKeySequences {
 public:
  static constexpr size_t kMaxTyped = 200;

  // The arrows that went down this frame, and the pointer's main button.
  struct SFrame {
    bool m_bLeft = false;
    bool m_bRight = false;
    bool m_bUp = false;
    bool m_bDown = false;
    bool m_bClick = false;
  };

  void Add(std::unique_ptr<SKeySequence> entry) { m_aEntries.push_back(std::move(entry)); }
  void Update(const SFrame& frame);

  size_t GetCount() const { return m_aEntries.size(); }
  const SKeySequence& GetEntry(size_t index) const { return *m_aEntries[index]; }

  // The letter of the frame: of several arrows, the last of L, R, U, D; 0 for none.
  static char Letter(const SFrame& frame);

 private:
  std::vector<std::unique_ptr<SKeySequence>> m_aEntries;
};

}  // namespace Pannato
