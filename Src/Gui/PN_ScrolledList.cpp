/*
 * Scrolls rows of layout objects with a slider and hides rows outside the window. Bind sets the
 * window from the range and empties the rows, so AddRow and SetHeight come after it. Each Update
 * moves every part to its baseY plus the slider's fraction times the extent.
 */
#include "Src/Gui/PN_ScrolledList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

using Kestrom::SLayoutObject;

void CScrolledList::Bind(IGuiItem* slider, const SLayoutObject& range, CLayout3DNode& node) {
  m_Slider.Bind(slider, range);
  m_pNode = &node;
  m_fWindowBottom = range.m_fY - range.m_fHeight / 2.0f;
  m_fWindowTop = range.m_fY + range.m_fHeight / 2.0f;
  m_fExtent = 0.0f;
  m_aRows.clear();
}

void CScrolledList::AddRow(std::vector<SPart> parts) { m_aRows.push_back(std::move(parts)); }

// A window 10 tall with a list 25 tall gives an extent of 15. A list shorter than the window gives
// 0 and never moves.
void CScrolledList::SetHeight(float height) { m_fExtent = std::max(height - (m_fWindowTop - m_fWindowBottom), 0.0f); }

bool CScrolledList::ReachesIntoWindow(SLayoutObject& part) {
  float bottom = part.m_fY, top = part.m_fY;
  if (part.m_nKind == SLayoutObject::kText) {
    // The shared measuring node is pointed at this part and at the node's dictionary. If no box
    // comes back, the text counts as a point at its y.
    m_Measure.m_pObject = &part;
    m_Measure.m_pDictionary = m_pNode->m_pDictionary;
    Vector4 box;
    if (m_Measure.GetWorldBox(box)) bottom = box.y, top = box.w;
  } else {
    // Other parts span their scaled height around their centre.
    const float half = part.m_fHeight * part.m_fScaleY / 2.0f;
    bottom -= half, top += half;
  }
  // The comparisons are strict, so a part that only touches an edge does not reach in.
  return top > m_fWindowBottom && bottom < m_fWindowTop;
}

void CScrolledList::Update(bool held, float wheel, float pointerY) {
  m_Slider.Update(held, wheel, pointerY);
  const float scroll = m_Slider.GetFraction() * m_fExtent;
  for (const std::vector<SPart>& row : m_aRows) {
    bool reaches = false;
    for (const SPart& part : row) {
      part.object->m_fY = part.baseY + scroll;
      // The call comes first, so it runs for every part.
      reaches = ReachesIntoWindow(*part.object) || reaches;
    }
    // All parts of a row share one visibility, so a row shows or hides as a whole.
    for (const SPart& part : row) m_pNode->SetObjectVisible(uint32_t(part.object->m_nIndex), reaches);
  }
}

// The row must be below GetRowCount. A row counts as shown only when all its parts are visible,
// and an empty row counts as shown.
bool CScrolledList::IsRowShown(size_t row) const {
  const std::vector<SPart>& parts = m_aRows[row];
  return std::all_of(parts.begin(), parts.end(),
                     [this](const SPart& part) { return m_pNode->IsObjectVisible(uint32_t(part.object->m_nIndex)); });
}

}  // namespace Pannato
