/*
 * A press is an event of the pressed type that carries integer arguments, whose value is the item
 * id; anything else gives -1.
 */
#include "Src/Gui/PN_ItemPress.h"

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksEventHandler.h"
#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

int32_t PressedItemId(const Kestrom::SEvent& event) {
  const auto* pressed = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs);
  return event.m_nType == GUI_EVENT_PRESSED && pressed ? pressed->m_nValue : -1;
}

}  // namespace Pannato
