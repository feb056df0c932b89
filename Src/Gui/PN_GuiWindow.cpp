/*
 * Passes showing, updating and scene entry on to a window's items. Show also sets the visibility
 * of the window's layout objects, by index in the screen's layout node, once Init has assigned
 * that node.
 */
#include "Src/Gui/PN_GuiWindow.h"

#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

void CGuiWindow::Show(bool shown) {
  // For example, shown = true with m_bItemsVisible = false hides both the items and the objects,
  // while m_bVisible still records true.
  const bool visible = shown && m_bItemsVisible;
  for (const auto& item : m_aItems) item->SetVisible(visible);
  if (m_pLayoutNode) {
    for (int32_t index : m_aObjectIndices) m_pLayoutNode->SetObjectVisible(uint32_t(index), visible);
  }
  m_bVisible = shown;
}

void CGuiWindow::Update(float step) {
  for (const auto& item : m_aItems) item->Update(step);
}

void CGuiWindow::AddToScene(Kestrom::CSceneManager& scene, const char* group) {
  for (const auto& item : m_aItems) item->AddToScene(scene, group);
}

}  // namespace Pannato
