#include "Src/Gui/PN_BroadcastEvent.h"

#include "Framework/App/ksEventManager.h"
#include "Src/Game/PN_Context.h"

namespace Pannato {

void SendToAllHandlers(int32_t type) {
  Kestrom::CEventManager* events = CContext::Lent(&CContext::m_pEventManager);
  if (!events) return;
  Kestrom::SEvent event;  // no target id and no mask: every handler taking the type
  event.m_nType = type;
  events->SendEvent(event);
}

}  // namespace Pannato
