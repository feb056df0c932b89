/*
 * Drives the end-of-day screen from the level record, from the ratio and day money set before
 * Show, and from the context player. Show sets the caption, the won or failed picture, the star
 * and the cook's portrait, then SetVisible restarts the count-up clock and draws its first state
 * at once. Update advances that clock at kTimeSpeed. Animate derives everything timed from that
 * clock alone: the counted figures, the coin turn and the result picture's scale. Presses arrive
 * through HandleEvent.
 */
#include "Src/Gui/PN_LevelStatistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksTextureAnimation.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_IntegerText.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_BroadcastEvent.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Gui/PN_WholeNumber.h"

namespace Pannato {

namespace {

// The two result pictures. Show keeps the chosen one's name so that PopResult can scale it.
const char* const kCompleted = "root/LevelCompleted";
const char* const kFailed = "root/LevelFailed";

// The result picture shrinks from this scale to 1 over the first half unit of count-up time,
// then swings once by a small amount in a quarter unit.
constexpr float kPopScale = 2.5f, kPopTime = 0.5f, kSwingEnd = 1.0f, kSwingTime = 0.25f, kSwingSize = 0.07f;

}  // namespace

// The coins "root/Coins1" to "root/Coins4" are looked up once and kept. The labels are bound to
// this object's text buffers, which CountUp and ShowCaption write later.
void CLevelStatistics::Load() {
  LoadScreen("statistics", "GUI", nullptr);
  for (int32_t n = 0; n < kCoinCount; ++n) {
    m_aCoins[n] = &FindLayoutObject(*m_pScreen->GetLayoutData(), ObjectName("root/Coins%d", n + 1).text);
  }
  for (int32_t figure = 0; figure < kFigureCount; ++figure) BindLabel(kFigureLabels[figure], m_aFigures[figure]);
  BindLabel("caption", m_szCaption);
}

void CLevelStatistics::Show(int32_t level) {
  // Does nothing until Load has made the screen.
  if (!m_pScreen) return;
  ShowCaption(level);
  m_pResultName = IsWon() ? kCompleted : kFailed;
  ShowObject(kCompleted, IsWon());
  ShowObject(kFailed, !IsWon());
  ShowObject("root/StarYellow", m_fRatio >= kStarRatio);
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  const SProfile* profile = player ? player->GetProfile() : nullptr;
  // Without a player or a profile the cook is -1, so the loop below hides all four portraits.
  const int32_t character = profile ? profile->m_nAvatar : -1;
  for (int32_t n = 1; n <= kCharacterCount; ++n)
    ShowObject(ObjectName("root/Pers_0%d_pressed", n).text, n - 1 == character);
  SetVisible(true);
}

void CLevelStatistics::ShowCaption(int32_t level) {
  const bool known = level >= 0 && level < kLevelCount;
  ASSERT(known, "statistics: level %d is no level", level);
  // Example: level 17 gives 17 % 15 + 1 = day 3. A level out of range asserts and reads as day 1.
  const int32_t day = known ? level % kLevelsPerEnvironment + 1 : 1;
  FormatSingleInteger(SCharBuf(m_szCaption), CContext::Phrase(IsWon() ? "DAY_%_COMPLETED" : "DAY_%_FAILED"), day);
}

void CLevelStatistics::ShowObject(const char* name, bool shown) {
  m_pScreen->GetLayoutNode()->SetObjectVisible(FindLayoutObject(*m_pScreen->GetLayoutData(), name).m_nIndex, shown);
}

// Shown, it opens at the start of its count-up: nothing of a day shown before stays for a
// frame.
void CLevelStatistics::SetVisible(bool visible) {
  CGenericMenu::Show(visible);
  m_fTime = 0.0f;
  if (visible && m_pScreen) Animate();
}

void CLevelStatistics::Update(float step) {
  if (!m_bVisible || !m_pScreen) return;
  // The clock runs at twice the real step, so the 3 units of the count-up end after 1.5 s.
  m_fTime += kTimeSpeed * step;
  Animate();
  m_pScreen->Update(step);
}

void CLevelStatistics::Animate() {
  CountUp(std::clamp(m_fTime / kCountUpTime, 0.0f, 1.0f));
  TurnCoins();
  PopResult();
}

void CLevelStatistics::ReadFigures(float (&figures)[kFigureCount]) const {
  const SLevelRecord* record = CStats::LentLevelRecord();
  const SLevelRecord none = {};
  // Without a level record, every figure taken from it reads 0.
  const SLevelRecord& day = record ? *record : none;
  figures[0] = float(day.m_nServed);
  figures[1] = float(day.m_nLost);
  // The earnings include the tips, so this figure is the rest.
  figures[2] = day.m_fEarnings - day.m_fTips;
  figures[3] = day.m_fTips;
  // A negative day money shows as 0.
  figures[4] = std::max(0.0f, m_fDayMoney);
  const CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  figures[5] = player ? player->GetEnvironmentMoney() : 0.0f;
}

void CLevelStatistics::CountUp(float fraction) {
  float figures[kFigureCount];
  ReadFigures(figures);
  const char* money = MoneyFormat();
  for (int32_t figure = 0; figure < kFigureCount; ++figure) {
    // Each figure shows its share of the full value: at fraction 0.5, a total of 40 served shows
    // 20.
    const int32_t value = WholeNumber(figures[figure] * fraction);
    if (figure >= kFirstMoneyFigure) {
      FormatMoney(SCharBuf(m_aFigures[figure]), money, value);
    } else {
      SCharBuf(m_aFigures[figure]).Format("%d", value);
    }
  }
}

void CLevelStatistics::TurnCoins() {
  // Takes the position within a 12-unit cycle, subtracts 10, keeps the result within 0..2 and
  // takes it mod 1. This gives two full turns in the last two units of each cycle: time 10.5 and
  // time 11.5 both give 0.5, and time 5 gives 0.
  const float turn = std::fmod(std::clamp(std::fmod(m_fTime, kCoinCycle) - kCoinRest, 0.0f, 2.0f), 1.0f);
  for (Kestrom::SLayoutObject* coin : m_aCoins) {
    // Coins without an animation are left as they are.
    if (!coin->m_pAnimation) continue;
    coin->m_pAnimation->Play();
    coin->m_pAnimation->SetProgress(turn);
  }
}

void CLevelStatistics::PopResult() {
  // After time 1 the picture keeps the last scale set, which the swing leaves at 1.
  if (!m_pResultName || m_fTime < 0.0f || m_fTime > kSwingEnd) return;
  // Shrinks linearly: 2.5 at time 0, 1.75 at 0.25 and 1 at 0.5.
  float scale = kPopScale - (kPopScale - 1.0f) / kPopTime * m_fTime;
  if (m_fTime > kPopTime) {
    // One sine period fits in the quarter unit: 1.07 at 0.5625, 0.93 at 0.6875 and back to 1 at
    // 0.75. The min holds the angle at 2π until time 1.
    scale = 1.0f + kSwingSize * std::sin(8.0f * std::numbers::pi_v<float> * std::min(m_fTime - kPopTime, kSwingTime));
    const int32_t sound = IsWon() ? kWonSound : kLostSound;
    CContext::ReachSoundPlayer([sound](CSoundPlayer& player) { player.PlaySound(sound, false, false, false); });
  }
  m_pScreen->GetLayoutNode()->SetObjectScale(m_pResultName, scale, scale);
}

int CLevelStatistics::HandleEvent(const Kestrom::SEvent& event) {
  const int32_t pressed = PressedItemId(event);
  // A negative id means the event is no press. Every event is passed on to further handlers.
  if (!m_pScreen || pressed < 0) return kKeepDelivering;
  if (pressed == ItemId("OkButton")) {
    SetVisible(false);
  } else if (pressed == ItemId("RetryButton")) {
    SendToAllHandlers(kRestartEvent);
  }
  return kKeepDelivering;
}

}  // namespace Pannato
