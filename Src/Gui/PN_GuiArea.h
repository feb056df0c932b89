#pragma once

#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

// A hover area: draws nothing, tells its targets when the pointer comes over it and leaves.
class CGuiArea : public IGuiItem {
 public:
  CGuiArea() : IGuiItem(KIND_AREA) {}

  void AddToScene(Kestrom::CSceneManager&, const char*) override {}
  // Nothing while hidden; the hover stays as it was then.
  void Update(float step) override;

  bool IsHovered() const { return m_bHovered; }

 private:
  bool m_bHovered = false;
};

}  // namespace Pannato
