/*
 * Only buttons and areas track the pointer; any other item type, and a null item, reads as not
 * hovered.
 */
#include "Src/Gui/PN_ItemHover.h"

#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_GuiArea.h"

namespace Pannato {

bool IsItemHovered(const IGuiItem* item) {
  if (const auto* button = dynamic_cast<const CButton*>(item)) return button->IsHovered();
  if (const auto* area = dynamic_cast<const CGuiArea*>(item)) return area->IsHovered();
  return false;
}

}  // namespace Pannato
