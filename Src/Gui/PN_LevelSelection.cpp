/*
 * Shows one environment's days at a time, from the played profile's progress. Load caches layout
 * indices, textures and item ids. Refresh reads the profile, picks the reached environment and
 * greys the tabs beyond it. SetEnvironment swaps the tabs' draw order and calls RefreshLevels,
 * which sets stars, icons, padlocks and the marker. Update lifts hovered open days each frame.
 * HandleEvent turns presses into environment changes or a play request, which TakeChosenLevel
 * takes once. Load must run before the rest, because they dereference its cached pointers.
 */
#include "Src/Gui/PN_LevelSelection.h"

#include <algorithm>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemHover.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Game/PN_PlayedProfile.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

const float kStarOffset = 0.4f;
const int32_t kLastLevel = kLevelCount - 1;

// Sets red, green and blue to one grey value and keeps alpha: 0x80FFFFFF with 100 gives
// 0x80646464.
void SetRgb(SLayoutObject& object, uint8_t value) {
  object.m_nColor = (object.m_nColor & 0xFF000000u) | uint32_t(value) << 16 | uint32_t(value) << 8 | value;
}

void SetAlpha(SLayoutObject& object, uint8_t alpha) {
  object.m_nColor = (object.m_nColor & 0x00FFFFFFu) | uint32_t(alpha) << 24;
}

}  // namespace

SLayoutObject& CLevelSelection::Object(const char* format, int32_t number) const {
  return FindLayoutObject(*m_pScreen->GetLayoutData(), ObjectName(format, number).text);
}

void CLevelSelection::Load(const char* document, const char* group) {
  CGenericMenu::Load(document, group);
  for (int32_t e = 0; e < kEnvironmentCount; ++e) {
    m_aTabs[e] = Object("root/Tabs/tab%d", e + 1).m_nIndex;
    m_aLocked[e] = Object("root/Icons/Src/%dlock", e + 1).m_pTexture;
    m_aUnlocked[e] = Object("root/Icons/Src/%dunlock", e + 1).m_pTexture;
    m_aTabIds[e] = ItemId(ObjectName("Env_%d", e + 1).text);
  }
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  m_pMarker = &FindLayoutObject(layout, "root/Icons/Src/Icon_select");
  // The tab outline and the padlocks may be missing; Find's null is checked wherever they are
  // used.
  m_pTabOutline = layout.Find("root/Tabs/shown");
  for (int32_t p = 0; p < kLevelsPerEnvironment; ++p) {
    m_aPadlocks[p] = layout.Find(ObjectName("root/Locks/%02d", p + 1).text);
    m_aDays[p] = m_pScreen->FindItem(ObjectName("Level_%d", p + 1).text);
    ItemId(ObjectName("Level_%d", p + 1).text);  // a missing day is fatal
  }
  m_nNextId = ItemId("NextEnv");
  m_nPreviousId = ItemId("PreviousEnv");
  m_nExitId = ItemId("Exit");
  m_nPlayId = ItemId("Play");
}

void CLevelSelection::Refresh() {
  m_nChosenPosition = -1;
  m_bPlayRequested = false;
  if (!m_pScreen) return;
  const SProfile* profile = PlayedProfile();
  const int32_t reached = profile ? profile->m_nReachedLevel : 0;
  // For example, with 10 days per environment, reached 13 gives environment 1, with the reached
  // day in its fourth position.
  m_nReachedLevel = std::clamp(reached, 0, kLastLevel);
  const int32_t environment = std::clamp(reached / kLevelsPerEnvironment, 0, kEnvironmentCount - 1);
  SetEnvironment(environment);
  for (int32_t e = 0; e < kEnvironmentCount; ++e) {
    SetRgb(*m_pScreen->GetLayoutData()->GetObject(uint32_t(m_aTabs[e])), e > environment ? kClosedTab : kOpenTab);
  }
}

void CLevelSelection::SetEnvironment(int32_t environment) {
  // Only reached environments can be shown; a locked tab, or an index out of range, does nothing.
  if (!m_pScreen || environment < 0 || environment > m_nReachedLevel / kLevelsPerEnvironment) return;
  m_nEnvironment = environment;
  // The chosen tab is drawn in the first tab's place.
  CLayout3DNode& node = *m_pScreen->GetLayoutNode();
  std::vector<int32_t>& order = node.GetDrawOrder();
  // The tab entries are first reset to themselves, so an earlier swap never lingers. For example,
  // tabs at 4, 5 and 6 with environment 2 give order[4] 6 and order[6] 4.
  for (int32_t e = 0; e < kEnvironmentCount; ++e) order[size_t(m_aTabs[e])] = m_aTabs[e];
  order[size_t(m_aTabs[0])] = m_aTabs[environment];
  order[size_t(m_aTabs[environment])] = m_aTabs[0];
  node.m_bUseDrawOrder = true;
  // The tabs stand side by side, so the draw order alone does not tell the shown one.
  if (m_pTabOutline) {
    const SLayoutObject& tab = *m_pScreen->GetLayoutData()->GetObject(uint32_t(m_aTabs[environment]));
    m_pTabOutline->m_fX = tab.m_fX;
    m_pTabOutline->m_fY = tab.m_fY;
    m_pTabOutline->m_bVisible = true;
  }
  RefreshLevels();
}

bool CLevelSelection::IsOpen(int32_t position) const {
  // Every day of an earlier environment is open; in the reached environment, days up to and
  // including the reached position are open.
  const int32_t reachedEnvironment = m_nReachedLevel / kLevelsPerEnvironment;
  return m_nEnvironment < reachedEnvironment ||
         (m_nEnvironment == reachedEnvironment && position <= m_nReachedLevel % kLevelsPerEnvironment);
}

void CLevelSelection::RefreshLevels() {
  const SProfile* profile = PlayedProfile();
  m_pMarker->m_bVisible = false;
  const int32_t reachedEnvironment = m_nReachedLevel / kLevelsPerEnvironment;
  for (int32_t p = 0; p < kLevelsPerEnvironment; ++p) {
    // Progress of 1.0 or more shows the unlocked icon, and 1.5 or more also shows the star: 1.2
    // gives the icon without a star.
    const float result = profile ? profile->m_afLevelProgress[m_nEnvironment * kLevelsPerEnvironment + p] : 0.0f;
    Object("root/Star/star%d", p + 1).m_bVisible = result >= 1.5f;
    SLayoutObject& icon = Object("root/Icons/FastFood_icon_lock%02d", p + 1);
    icon.m_pTexture = result >= 1.0f ? m_aUnlocked[m_nEnvironment] : m_aLocked[m_nEnvironment];
    SetAlpha(icon, IsOpen(p) ? kOpenDay : kClosedDay);
    // Faint alone, a locked day would pass for an open one on a ground of its own shade.
    if (m_aPadlocks[p]) m_aPadlocks[p]->m_bVisible = !IsOpen(p);
    // The marker stands on the reached day only while that day's environment is shown, and is
    // hidden otherwise.
    if (m_nEnvironment == reachedEnvironment && p == m_nReachedLevel % kLevelsPerEnvironment) {
      m_pMarker->m_fX = icon.m_fX;
      m_pMarker->m_fY = icon.m_fY;
      m_pMarker->m_bVisible = true;
    }
  }
}

void CLevelSelection::Update(float step) {
  if (!m_pScreen) return;
  CGenericMenu::Update(step);
  bool markedHovered = false;
  for (int32_t p = 0; p < kLevelsPerEnvironment; ++p) {
    SLayoutObject& icon = *m_aDays[p]->m_pObject;
    // Locked days never lift, even under the pointer.
    const bool lifted = IsItemHovered(m_aDays[p]) && IsOpen(p);
    icon.m_fScaleX = icon.m_fScaleY = lifted ? kHoverScale : 1.0f;
    Object("root/days/%02d", p + 1).m_fFontSize = lifted ? kHoverDayTextSize : kDayTextSize;
    SLayoutObject& star = Object("root/Star/star%d", p + 1);
    // The star sits 0.4 of the icon's scaled size from the icon's place: width 64 at scale 1 puts
    // it 25.6 to the right.
    star.m_fX = icon.m_fX + kStarOffset * icon.m_fWidth * icon.m_fScaleX;
    star.m_fY = icon.m_fY + kStarOffset * icon.m_fHeight * icon.m_fScaleY;
    if (lifted && p == m_nReachedLevel % kLevelsPerEnvironment) markedHovered = true;
  }
  m_pMarker->m_fScaleX = m_pMarker->m_fScaleY = markedHovered ? kHoverScale : 1.0f;
}

// Reading lowers the request, so one press yields one level; otherwise the result is kNoLevel.
int32_t CLevelSelection::TakeChosenLevel() { return TakeRequest(m_bPlayRequested) ? GetChosenLevel() : kNoLevel; }

int CLevelSelection::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t id = PressedItemId(event);
  if (id < 0 || !m_pScreen) return kKeepDelivering;
  for (int32_t p = 0; p < kLevelsPerEnvironment; ++p) {
    // A day press requests play at that position in the shown environment.
    if (id != m_aDays[p]->m_nId) continue;
    m_bPlayRequested = true;
    m_nChosenPosition = p;
  }
  for (int32_t e = 0; e < kEnvironmentCount; ++e) {
    if (id == m_aTabIds[e]) SetEnvironment(e);
  }
  // Next and previous clamp to the tab range, and SetEnvironment still refuses environments not
  // yet reached.
  if (id == m_nNextId) SetEnvironment(std::min(m_nEnvironment + 1, kEnvironmentCount - 1));
  if (id == m_nPreviousId) SetEnvironment(std::max(m_nEnvironment - 1, 0));
  if (id == m_nExitId) Show(false);
  if (id == m_nPlayId) {
    m_bPlayRequested = true;
    // Play chooses the reached day's position, in whatever environment is shown.
    m_nChosenPosition = m_nReachedLevel % kLevelsPerEnvironment;
  }
  return kKeepDelivering;
}

}  // namespace Pannato
