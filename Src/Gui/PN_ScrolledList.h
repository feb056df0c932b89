#pragma once

#include <cstddef>
#include <vector>

#include "Src/Gui/PN_ScrollSlider.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CLayout3DNode;
class IGuiItem;

// A list of rows in a window as tall as the range of the slider beside it, scrolled by the
// slider or the mouse wheel. At the list's start each part of a row stands at its base place;
// the slider moves the whole list up, until, at its end, the list's foot stands at the
// window's foot and the window is as full as at the start. The window shows the list cut at
// its edges, so that it stays full wherever the slider stands: a row shows while any part of
// it reaches into the window, and the layout draws its ground again above and below the
// window, over whatever of a row lies beyond it. Main thread.
class CScrolledList {
 public:
  struct SPart {
    Kestrom::SLayoutObject* object;
    float baseY;
  };

  explicit CScrolledList(float wheelStep) : m_Slider(wheelStep), m_Measure("list part") {}

  // The slider along its range, the rows' parts shown and hidden on the node; no rows yet.
  void Bind(IGuiItem* slider, const Kestrom::SLayoutObject& range, CLayout3DNode& node);
  void AddRow(std::vector<SPart> parts);
  // How tall the whole list stands: it scrolls by as much as it is taller than the window.
  void SetHeight(float height);
  // One frame of the slider, then every row moved and shown or hidden.
  void Update(bool held, float wheel, float pointerY);

  const CScrollSlider& GetSlider() const { return m_Slider; }
  // How far the list moves up from its start to its end.
  float GetExtent() const { return m_fExtent; }
  size_t GetRowCount() const { return m_aRows.size(); }
  const std::vector<SPart>& GetRow(size_t row) const { return m_aRows[row]; }
  bool IsRowShown(size_t row) const;

 private:
  // Whether the part, where it stands now, reaches into the window.
  bool ReachesIntoWindow(Kestrom::SLayoutObject& part);

  CScrollSlider m_Slider;
  // Measures a text part where the layout's node prints it.
  CTextObjectNode m_Measure;
  CLayout3DNode* m_pNode = nullptr;
  float m_fWindowBottom = 0.0f, m_fWindowTop = 0.0f;
  float m_fExtent = 0.0f;
  std::vector<std::vector<SPart>> m_aRows;
};

}  // namespace Pannato
