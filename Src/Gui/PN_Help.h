#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_KeptPlaces.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_ScrolledList.h"

namespace Kestrom {
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

// Up to fourteen help pages ("root/screen<p>/<n>", up to six texts and pictures each, from
// 1 without gaps) stacked in one column as tall as their texts and pictures, scrolled with
// a slider or the mouse wheel until the last page stands at the foot of the window. Each page
// is one row of the list: its texts and pictures show together or not at all. "ButtonOk"
// raises the OK flag.
class CHelp : public CGenericMenu, public IHelp {
 public:
  static constexpr int32_t kMaxPages = 14, kMaxPageObjects = 6;
  static constexpr float kWheelStep = 0.02f;
  static constexpr float kTextGap = 0.3f;       // below a text's predecessors
  static constexpr float kPictureScale = 1.4f;  // of a picture's height

  CHelp() : m_List(kWheelStep) {}

  // The document on its own layout, its pages stacked (objects an earlier load moved are put
  // back first).
  void Load(const char* document, const char* group) override;
  // The height page 1..14 takes in the column.
  float MeasurePage(int32_t page) const;
  void Show(bool shown) override { CGenericMenu::Show(shown); }
  bool IsVisible() const override { return CGenericMenu::IsVisible(); }
  void Update(float step) override;
  int HandleEvent(const Kestrom::SEvent& event) override;

  bool IsOkPressed() const { return m_bOkPressed; }
  bool TakeOkRequest() override { return TakeRequest(m_bOkPressed); }
  float GetTotalHeight() const { return m_fTotalHeight; }
  const CScrollSlider& GetSlider() const { return m_List.GetSlider(); }
  const CScrolledList& GetList() const { return m_List; }

 private:
  Kestrom::SLayoutObject* PageObject(int32_t page, int32_t number) const;

  CScrolledList m_List;
  CKeptPlaces m_Places;
  float m_fTotalHeight = 0.0f;
  bool m_bOkPressed = false;
};

}  // namespace Pannato
