/*
 * Builds and animates the two-phase achievement announcement. Show fills the title and reward
 * texts, and Start turns on the title. Update then advances one shared timer, switches from title
 * to reward after one phase, and ends everything after the second, placing the current bubble each
 * frame.
 */
#include "Src/Gui/PN_AchievementBubble.h"

#include <cmath>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Scalar.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_WholeNumber.h"

namespace Pannato {

namespace {

const float kHiddenY = 1.15f;
const float kSlide = 0.35f;

// The font's text tokens: an icon of slot 1 (the star), a colour and the colour's end.
const char kStarIcon[] = "\x04\x01";
// Dark green, to read on the bubble's light fill.
const char kRewardColour[] = "\x02\x01\x30\x01";
const char kColourEnd[] = "\x03";

// The index is checked before GetParams, so missing statistics or an out-of-range achievement give
// a reward of 0.
float AchievementReward(int32_t achievement) {
  const CStats* stats = CContext::Lent(&CContext::m_pStats);
  if (!stats || achievement < 0 || achievement >= kAchievementCount) return 0.0f;
  return stats->GetParams(achievement).m_fReward;
}

const char* AchievementTitle(int32_t achievement, char (&id)[32]) {
  // Phrase ids count from 1: achievement 0 looks up "ACHIEVEMENTS01" and achievement 18 looks up
  // "ACHIEVEMENTS19".
  SCharBuf(id).Format("ACHIEVEMENTS%02d", achievement + 1);
  return CContext::Phrase(id);
}

}  // namespace

void CAchievementBubble::Init(Kestrom::CSceneManager& scene) {
  m_pTitle = MakeAnnouncementBubble(scene, "achievement bubble", "GUILevel2");
  m_pReward = MakeAnnouncementBubble(scene, "achievement reward bubble", "GUILevel2");
}

void CAchievementBubble::Show(int32_t achievement) {
  char id[32];
  SCharBuf(m_szTitle).Format("%s%s", kStarIcon, AchievementTitle(achievement, id));
  char reward[kTextSize];
  FormatMoneyPhrase(SCharBuf(reward), CContext::Phrase("ACHIEVEMENT_REWARD"), MoneyFormat(),
                    WholeNumber(AchievementReward(achievement)));
  SCharBuf(m_szReward).Format("%s%s%s", kRewardColour, reward, kColourEnd);
  m_pTitle->SetText(m_szTitle);
  m_pReward->SetText(m_szReward);
}

void CAchievementBubble::Start(bool start) {
  m_pTitle->m_bActive = start;
  // The reward bubble is always switched off here; only Update turns it on.
  m_pReward->m_bActive = false;
  m_bActive = start;
  // A frame may be drawn before the next update: the title stands where its slide has it.
  if (start) PlaceCurrent();
}

void CAchievementBubble::AnnounceAchievement(int32_t achievement) {
  Show(achievement);
  Start(true);
}

void CAchievementBubble::Update(float step) {
  if (!m_bActive) return;
  m_fTime += step;
  // With a phase of 2 seconds, the title hands over once the time passes 2, and the time restarts
  // at 0 for the reward.
  if (m_fTime > kPhaseLength && m_pTitle->m_bActive && !m_pReward->m_bActive) {
    m_pTitle->m_bActive = false;
    m_pReward->m_bActive = true;
    m_fTime = 0.0f;
  }
  // This runs in the same call but sees time 0 after a hand-over, so both phases cannot end in one
  // step.
  if (m_fTime > kPhaseLength && m_pReward->m_bActive && !m_pTitle->m_bActive) {
    m_fTime = 0.0f;
    m_pTitle->m_bActive = false;
    m_pReward->m_bActive = false;
    m_bActive = false;
  }
  PlaceCurrent();
}

void CAchievementBubble::PlaceCurrent() {
  // The value 2 - |2t - 2|, clamped, is 0 at t=0, 1 at t=0.5, held at 1 until t=1.5, and back to 0
  // at t=2, so the bubble slides from y 1.15 to 0.8 and back.
  const float shown = Clamp(2.0f - std::fabs(4.0f * (m_fTime * 0.5f) - 2.0f), 0.0f, 1.0f);
  CTextBubble* current = m_pReward->m_bActive ? m_pReward : m_pTitle;
  current->m_Position = {0.0f, kHiddenY - kSlide * shown, 0.0f, 0.0f};
}

}  // namespace Pannato
