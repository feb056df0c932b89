#pragma once

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class IGuiItem;

// The slider of a scrolled list: its item's object moves along a range object, dragged with
// the pointer or stepped by the mouse wheel, and its place gives the scroll fraction, 1 at
// the range's low end (the list's top) and 0 at its high end.
class CScrollSlider {
 public:
  explicit CScrollSlider(float wheelStep) : m_fWheelStep(wheelStep) {}

  // The slider's ends: the range's ends less half the slider's height.
  void Bind(IGuiItem* slider, const Kestrom::SLayoutObject& range);
  // One frame: a drag starts while the button is held over the slider and ends when it is
  // let go; the wheel steps it, a drag puts it at the pointer, and it stays in its range.
  void Update(bool held, float wheel, float pointerY);

  // 0 when the slider fills its range.
  float GetFraction() const { return m_fFraction; }
  bool IsDragging() const { return m_bDragging; }
  float GetTop() const { return m_fTop; }
  float GetBottom() const { return m_fBottom; }
  Kestrom::SLayoutObject& GetObject() const;

 private:
  float m_fWheelStep;
  IGuiItem* m_pItem = nullptr;
  float m_fTop = 0.0f, m_fBottom = 0.0f, m_fFraction = 0.0f;
  bool m_bDragging = false;
};

// The main button of the pointer, as the input reads it this frame.
bool IsMainButtonHeld();

}  // namespace Pannato
