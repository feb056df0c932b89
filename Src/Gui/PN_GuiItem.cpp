/*
 * Behaviour shared by the GUI items: hit-testing the pointer against the item's layout rectangle
 * and sending events to every registered target through the context's event manager.
 */
#include "Src/Gui/PN_GuiItem.h"

#include "Framework/App/ksEventManager.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Game/PN_Context.h"
#include "Src/Gui/PN_LayoutSpace.h"

namespace Pannato {

namespace {

const uint32_t kReservedTargets = 2;

}  // namespace

// Room for two targets: the loader adds the screen owner's target, and one more may follow.
IGuiItem::IGuiItem(int32_t kind) : m_nKind(kind) { m_aTargets.reserve(kReservedTargets); }

bool IGuiItem::IsPointerOver() const {
  if (!m_pObject) return false;
  const Kestrom::SLayoutObject& o = *m_pObject;
  return IsPointInRect(g_PointerPosition.x, g_PointerPosition.y, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight, true);
}

void IGuiItem::Send(int32_t type, Kestrom::CEventArgs* args) const {
  for (int32_t target : m_aTargets) SendTo(target, type, args);
}

void IGuiItem::SendTo(int32_t target, int32_t type, Kestrom::CEventArgs* args) const {
  Kestrom::CEventManager* events = m_pContext ? m_pContext->m_pEventManager : nullptr;
  // Without a context or an event manager, the event is dropped.
  if (!events) return;
  Kestrom::SEvent event;
  event.m_nTargetId = target;
  event.m_nType = type;
  event.m_pArgs = args;
  events->SendEvent(event);
}

void IGuiItem::SendHover(bool entered) {
  CGuiItemEventArgs args(this);
  Send(entered ? GUI_EVENT_ENTERED : GUI_EVENT_LEFT, &args);
}

}  // namespace Pannato
