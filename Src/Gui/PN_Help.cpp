/*
 * Turns the help screen's numbered layout objects "root/screen<page>/<n>" into rows of a scrolled
 * list. Load measures each page, keeps the places of its text and sprite objects, and stacks the
 * pages one below another by their heights. Update feeds the list the main button, the mouse wheel
 * and the pointer's height. Pressing "ButtonOk" sets the pressed flag and hides the screen.
 */
#include "Src/Gui/PN_Help.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Render/CFont.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

// Font heights are in virtual-screen units, 512 of them to two world units.
const float kWorldPerScreenUnit = 2.0f / 512.0f;

// Only texts and sprites move with the scroll; objects of other kinds are shown but stay where the
// layout puts them.
bool IsMoved(const SLayoutObject& object) {
  return object.m_nKind == SLayoutObject::kText || object.m_nKind == SLayoutObject::kSprite;
}

}  // namespace

SLayoutObject* CHelp::PageObject(int32_t page, int32_t number) const {
  return m_pScreen->GetLayoutData()->Find(ObjectName("root/screen%d/%d", page, number).text);
}

// Each text adds kTextGap to the height so far and then takes the larger of that and its own
// height, while a sprite only raises the height to its scaled height. Missing numbers are skipped
// here, whereas Load stops at the first one.
float CHelp::MeasurePage(int32_t page) const {
  float height = 0.0f;
  for (int32_t n = 1; n <= kMaxPageObjects; ++n) {
    const SLayoutObject* object = PageObject(page, n);
    if (!object) continue;
    if (object->m_nKind == SLayoutObject::kText) {
      float textHeight = 0.0f;
      const char* text = GetObjectText(*object, m_pScreen->m_pDictionary);
      if (object->m_pFont && text) {
        float width = 0.0f;
        ApplyTextStyleToFont(*object->m_pFont, *object);
        object->m_pFont->GetTextSize(text, uint32_t(strlen(text)), &width, &textHeight);
        // The font measures in virtual-screen units; 256 of them make one world unit.
        textHeight *= kWorldPerScreenUnit;
      }
      height = std::max(height + kTextGap, textHeight);
    } else if (object->m_nKind == SLayoutObject::kSprite) {
      height = std::max(height, kPictureScale * object->m_fHeight);
    }
  }
  return height;
}

void CHelp::Load(const char* document, const char* group) {
  // m_Places is restored before the menu loads, then refilled below with one Keep per moved
  // object.
  m_Places.Restore();
  CGenericMenu::Load(document, group);
  BindScrolledList(m_List, m_Places);
  // Each page is a row of the column: its texts and pictures show together or not at all.
  float offset = 0.0f;
  for (int32_t page = 1; page <= kMaxPages; ++page) {
    const float height = MeasurePage(page);
    std::vector<CScrolledList::SPart> parts;
    for (int32_t n = 1; n <= kMaxPageObjects; ++n) {
      SLayoutObject* object = PageObject(page, n);
      if (!object) break;
      if (IsMoved(*object)) {
        m_Places.Keep(*object);
        // Each part's y is measured from its page's top in the column. If the earlier pages are 2
        // and 3 high, an object of the third page at y 7 gets 7 − 5 = 2.
        parts.push_back({object, object->m_fY - offset});
      }
      // Every object found is made visible, whether it moves or not.
      m_pScreen->GetLayoutNode()->SetObjectVisible(uint32_t(object->m_nIndex), true);
    }
    if (!parts.empty()) m_List.AddRow(std::move(parts));
    offset += height;
  }
  // The total includes pages that have no objects; those measure 0 and add nothing.
  m_fTotalHeight = offset;
  m_List.SetHeight(m_fTotalHeight);
}

void CHelp::Update(float step) {
  // There is no screen before Load, so nothing updates until then.
  if (!m_pScreen) return;
  CGenericMenu::Update(step);
  m_List.Update(IsMainButtonHeld(), GetMouseWheel(), g_PointerPosition.y);
}

int CHelp::HandleEvent(const Kestrom::SEvent& event) {
  // The press is never consumed: every event returns kKeepDelivering, so other handlers still see
  // it.
  if (m_pScreen && PressedItemId(event) == ItemId("ButtonOk")) {
    m_bOkPressed = true;
    Show(false);
  }
  return kKeepDelivering;
}

}  // namespace Pannato
