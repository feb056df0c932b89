/*
 * Keeps a slider item inside a vertical range and turns its place into a scroll fraction. Bind
 * must come before Update, because Update reads the bound item's object.
 */
#include "Src/Gui/PN_ScrollSlider.h"

#include <algorithm>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_ItemHover.h"

namespace Pannato {

void CScrollSlider::Bind(IGuiItem* slider, const Kestrom::SLayoutObject& range) {
  m_pItem = slider;
  const float half = slider->m_pObject->m_fHeight / 2.0f;
  // For a range centred at y 0 and 10 tall, with a slider 2 tall, m_fTop is -4 and m_fBottom is 4;
  // "top" is the lower y.
  m_fTop = range.m_fY - range.m_fHeight / 2.0f + half;
  m_fBottom = range.m_fY + range.m_fHeight / 2.0f - half;
  m_bDragging = false;
}

Kestrom::SLayoutObject& CScrollSlider::GetObject() const { return *m_pItem->m_pObject; }

void CScrollSlider::Update(bool held, float wheel, float pointerY) {
  if (held && IsItemHovered(m_pItem)) m_bDragging = true;
  if (!held) m_bDragging = false;
  float& y = GetObject().m_fY;
  if (wheel > 0.0f) y += m_fWheelStep;
  if (wheel < 0.0f) y -= m_fWheelStep;
  // A drag overrides a wheel step made in the same frame.
  if (m_bDragging) y = pointerY;
  // A slider as tall as its range has nowhere to go and scrolls nothing.
  if (m_fBottom <= m_fTop) {
    y = m_fTop;
    m_fFraction = 0.0f;
    return;
  }
  y = std::clamp(y, m_fTop, m_fBottom);
  // y at -4 gives 1, y at 0 gives 0.5, and y at 4 gives 0.
  m_fFraction = 1.0f - (y - m_fTop) / (m_fBottom - m_fTop);
}

bool IsMainButtonHeld() {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  // False when there is no current input or it has no main action.
  const Kestrom::SInputAction* action = input ? input->GetAction(0, Kestrom::CInput::kMainAction) : nullptr;
  return action && action->m_bCurrent;
}

}  // namespace Pannato
