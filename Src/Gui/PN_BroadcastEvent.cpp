#include "Src/Gui/PN_BroadcastEvent.h"

#include "Framework/App/ksEventManager.h"
#include "Src/Game/PN_Context.h"

namespace Pannato {

void SendToAllHandlers(int32_t type) {
  CContext* context = CContext::Get();
  if (!context || !context->m_pEventManager) return;
  Kestrom::SEvent event;  // no target id and no mask: every handler taking the type
  event.m_nType = type;
  context->m_pEventManager->SendEvent(event);
}

}  // namespace Pannato
