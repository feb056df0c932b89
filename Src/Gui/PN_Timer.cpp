#include "Src/Gui/PN_Timer.h"

#include "Fulcra/Math/RandFloat.h"

namespace Pannato {

// Stores a handler's timer settings and sets the first trigger to the interval plus a random
// offset within the spread.
CTimer::CTimer(Kestrom::IEventHandler* owner, float interval, float spread)
    : m_pOwner(owner),
      m_fInterval(interval),
      m_fSpread(spread),
      m_fNextTrigger(interval + RandFloat(-spread, spread)) {}

}  // namespace Pannato
