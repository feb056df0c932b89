#pragma once

namespace Pannato {

class IGuiItem;

// Whether the pointer stands over the item, as its last update saw: buttons and areas
// follow the pointer, labels never do.
bool IsItemHovered(const IGuiItem* item);

}  // namespace Pannato
