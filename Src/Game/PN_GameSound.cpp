/*
 * Plays a one-shot effect sound through whatever sound player the context lends, and does nothing
 * when it lends none.
 */
#include "Src/Game/PN_GameSound.h"

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SoundPlayer.h"

namespace Pannato {

void PlayGameSound(int32_t id, bool stopFirst) {
  if (CSoundPlayer* sounds = CContext::Lent(&CContext::m_pSoundPlayer)) sounds->PlaySound(id, false, true, stopFirst);
}

}  // namespace Pannato
