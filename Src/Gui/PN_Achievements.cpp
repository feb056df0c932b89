/*
 * Runs the achievements screen. Load reads the layout and spreads each row's caption, progress and
 * star into the scrolled list. RefreshProgress writes the progress texts and star textures from
 * the played profile and the targets, and Update and HandleEvent drive scrolling and the OK
 * button. Those three do nothing until Load has given the menu a screen.
 */
#include "Src/Gui/PN_Achievements.h"

#include <cmath>
#include <limits>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Input/Keyboard.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Game/PN_PlayedProfile.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

// The rows whose progress is the best value rather than the count.
bool CountsValue(int32_t row) { return row == 0 || row == 2 || row == 7; }

float Target(int32_t row) {
  // Without statistics the target is 0, so a row reads like "3/0".
  const CStats* stats = CContext::Lent(&CContext::m_pStats);
  return stats ? stats->GetParams(row).m_fParam1 : 0.0f;
}

}  // namespace

int32_t RoundedCount(float value) {
  // NaN is checked first because fmax would turn it into the lower bound, giving -2147483648
  // rather than 0.
  if (std::isnan(value)) return 0;
  // The largest float below 2^31 and -2^31 itself round to themselves.
  const float highest = 2147483520.0f, lowest = -2147483648.0f;
  return int32_t(std::lround(std::fmin(std::fmax(value, lowest), highest)));
}

void CAchievements::Load() {
  // Objects moved by an earlier Load are put back first, so a reload does not spread the rows a
  // second time.
  m_Places.Restore();
  CGenericMenu::Load("Achievements", "Achievements");
  const Kestrom::CLayout2D& layout = *m_pScreen->GetLayoutData();
  BindScrolledList(m_List, m_Places);
  const float spacing = FindLayoutObject(layout, "root/VerticalSpacingDummy").m_fHeight;
  for (int32_t i = 0; i < kAchievementCount; ++i) {
    SRow& row = m_aRows[size_t(i)];
    row.caption = &FindLayoutObject(layout, ObjectName("root/captions/text_achievements%d", i + 1).text);
    row.progress = &FindLayoutObject(layout, ObjectName("root/captions/progress%d", i + 1).text);
    row.star = &FindLayoutObject(layout, ObjectName("root/Star/StarWhite%d", i + 1).text);
    ItemId(ObjectName("Achievement%d", i + 1).text);  // a missing one is fatal
    for (SLayoutObject* object : {row.caption, row.progress, row.star}) m_Places.Keep(*object);
    // Row i moves down i spacings from where the document stacks it; with a spacing of 0.1, row 3
    // sits 0.3 below row 0.
    const float y = row.caption->m_fY - float(i) * spacing;
    m_List.AddRow({{row.caption, y}, {row.progress, y}, {row.star, y - kStarDrop * row.star->m_fHeight}});
  }
  // The scroll range is the height of all rows, one spacing each.
  m_List.SetHeight(float(kAchievementCount) * spacing);
  m_pWhiteStar = FindLayoutObject(layout, "root/StarWhite").m_pTexture;
  m_pYellowStar = FindLayoutObject(layout, "root/StarYellow").m_pTexture;
}

void CAchievements::RefreshProgress() {
  if (!m_pScreen) return;
  const SProfile* profile = PlayedProfile();
  for (int32_t i = 0; i < kAchievementCount; ++i) {
    SRow& row = m_aRows[size_t(i)];
    const SAchievementRecord* record = profile ? &profile->m_aAchievements[i] : nullptr;
    int32_t progress = 0;
    // Rows 0, 2 and 7 show the best value rounded (12.6 shows as 13); the others show the best
    // count.
    if (record) progress = CountsValue(i) ? RoundedCount(record->m_fBestValue) : record->m_nBestCount;
    SCharBuf(row.text).Format("%d/%d", progress, RoundedCount(Target(i)));
    // The object points at the row's own buffer, so the text stays valid until the next refresh
    // rewrites it.
    row.progress->m_szText = row.text;
    row.progress->m_nTextSource = SLayoutObject::kPlainText;
    row.star->m_pTexture = record && record->m_bAwarded ? m_pYellowStar : m_pWhiteStar;
  }
}

void CAchievements::Update(float step) {
  if (!m_pScreen) return;
  CGenericMenu::Update(step);
  m_List.Update(IsMainButtonHeld(), GetMouseWheel(), g_PointerPosition.y);
}

int CAchievements::HandleEvent(const Kestrom::SEvent& event) {
  if (m_pScreen && PressedItemId(event) == ItemId("ButtonOk")) {
    m_bOkPressed = true;
    Show(false);
  }
  // Every event is passed on, whether or not it pressed OK.
  return kKeepDelivering;
}

}  // namespace Pannato
