/*
 * Matches arrow-key runs against each entry's target once a frame: Letter picks one arrow, and
 * Update appends it, trims the run and fires matches.
 */
#include "Src/Gui/PN_KeySequences.h"

#include <cstring>

#include "Fulcra/Sound/CSoundManager.h"

namespace Pannato {

// Later checks overwrite earlier ones, so left and down together give 'D'.
char CKeySequences::Letter(const SFrame& frame) {
  char letter = 0;
  if (frame.m_bLeft) letter = 'L';
  if (frame.m_bRight) letter = 'R';
  if (frame.m_bUp) letter = 'U';
  if (frame.m_bDown) letter = 'D';
  return letter;
}

void CKeySequences::Update(const SFrame& frame) {
  const char letter = Letter(frame);
  for (const std::unique_ptr<SKeySequence>& entry : m_aEntries) {
    // The click empties the run first, so an arrow in the same frame starts the new run.
    if (frame.m_bClick) entry->m_szTyped = "";
    if (letter != 0 && !entry->m_bRecordingOff) {
      const char text[2] = {letter, 0};
      entry->m_szTyped += text;
      if (entry->m_szTyped.GetLength() > kMaxTyped) entry->m_szTyped = "";
    }
    if (std::strcmp(entry->m_szTyped.GetText(), entry->m_szTarget.GetText()) != 0) continue;
    if (entry->m_pfnCallback) entry->m_pfnCallback();
    if (entry->m_pCallback) entry->m_pCallback->Invoke();
    if (entry->m_pSample && g_pSoundManager) g_pSoundManager->Play(entry->m_pSample, 1.0f, -1.0f, 1.0f);
    // A match resets the run, so the target must be typed whole again.
    entry->m_szTyped = "";
  }
}

}  // namespace Pannato
