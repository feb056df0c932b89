/*
 * Sends a hover event only when the visible area's pointer-over state changes.
 */
#include "Src/Gui/PN_GuiArea.h"

namespace Pannato {

void CGuiArea::Update(float) {
  if (!m_bVisible) return;
  const bool hovered = IsPointerOver();
  if (hovered == m_bHovered) return;
  m_bHovered = hovered;
  SendHover(hovered);
}

}  // namespace Pannato
