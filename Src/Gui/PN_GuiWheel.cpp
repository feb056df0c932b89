/*
 * Creates and owns the wheel's layout nodes. The constructor reserves room for ten, and each call
 * to CreateLayoutNodes appends ten more.
 */
#include "Src/Gui/PN_GuiWheel.h"

#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

CGuiWheel::CGuiWheel() : ISceneNode("gui wheel") { m_aNodes.reserve(kNodeCount); }

CGuiWheel::~CGuiWheel() = default;

void CGuiWheel::CreateLayoutNodes() {
  for (uint32_t i = 0; i < kNodeCount; ++i) m_aNodes.push_back(std::make_unique<CLayout3DNode>("gui wheel layoutnode"));
}

}  // namespace Pannato
