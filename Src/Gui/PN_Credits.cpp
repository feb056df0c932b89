/*
 * Cycles the credits pages on a fixed timer. Update advances the page time, fades the whole layout
 * in and out through its alpha, and pulses the current page's card just after it appears. On each
 * turn it shows the next page and plays the page sound.
 */
#include "Src/Gui/PN_Credits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Fulcra/Core/CStr.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_ObjectName.h"

namespace Pannato {

namespace {

const float kPulse = 0.07f, kPulseRate = 4.0f;  // per second
const float kFadeSteepness = 5.0f;

}  // namespace

void CCredits::Load(const char* document, const char* group) {
  CGenericMenu::Load(document, group);
  m_pScreen->GetLayoutNode()->m_bOverrideColor = true;
  Restart();
}

void CCredits::Restart() {
  m_fPageTime = 0.0f;
  m_nPage = 0;
  ShowPage();
}

void CCredits::ShowPage() {
  if (!m_pScreen) return;
  for (int32_t page = 0; page < kPageCount; ++page) {
    m_pScreen->GetLayoutNode()->SetObjectVisible(ObjectName("root/%02d", page + 1).text, page == m_nPage);
  }
  // The current page's name is kept so that Update can scale that card.
  SCharBuf(m_szPageName).Format("root/%02d", m_nPage + 1);
}

void CCredits::Update(float step) {
  if (!m_pScreen) return;
  CGenericMenu::Update(step);
  m_fPageTime += step;
  const bool turned = m_fPageTime > kPageSeconds;
  if (turned) m_fPageTime = 0.0f;
  const float pi = std::numbers::pi_v<float>;
  float scale = 1.0f;
  if (m_fPageTime > 0.0f && m_fPageTime <= kPulseSeconds)
    scale = 1.0f + kPulse * std::sin(2.0f * pi * kPulseRate * m_fPageTime);
  CLayout3DNode& node = *m_pScreen->GetLayoutNode();
  // A steep sine clamped to 1 gives alpha 0.52 at 0.1 s, full alpha from about 0.2 s until 0.2 s
  // before the turn, and 0 on the turning frame.
  node.m_fAlpha = std::clamp(kFadeSteepness * std::sin(pi * m_fPageTime / kPageSeconds), 0.0f, 1.0f);
  if (turned) {
    m_nPage = (m_nPage + 1) % kPageCount;
    ShowPage();
    PlayGameSound(kPageSound);
  }
  node.SetObjectScale(m_szPageName, scale, scale);
}

int CCredits::HandleEvent(const Kestrom::SEvent& event) {
  if (m_pScreen && PressedItemId(event) == ItemId("ButtonBack")) Show(false);
  return kKeepDelivering;
}

}  // namespace Pannato
