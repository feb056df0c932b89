#include "Src/Gui/PN_AnimatedTextBubble.h"

#include <cmath>

#include "Fulcra/Math/Scalar.h"
#include "Src/Gui/PN_TextBubble.h"

namespace Pannato {

namespace {

const float kBubbleHiddenY = 1.2f;  // above the top of the screen
// It rests below the place where an achievement's bubble rests, so that both read at once.
const float kBubbleSlide = 0.75f;

}  // namespace

void CAnimatedTextBubble::Init(Kestrom::CSceneManager& scene) {
  m_pBubble = MakeAnnouncementBubble(scene, "achievement bubble", "HUD");
}

void CAnimatedTextBubble::SetText(const char* text) { m_pBubble->SetText(text); }

void CAnimatedTextBubble::SetActive(bool active) {
  m_bActive = active;
  m_pBubble->m_bActive = active;
  if (!active) return;
  // A frame may be drawn before the first update: the bubble stands where its slide begins.
  m_fTime = 0.0f;
  PlaceBubble();
}

void CAnimatedTextBubble::Update(float step) {
  if (!m_bActive) return;
  m_fTime += step;
  if (m_fTime > m_fDuration) {
    m_fTime = 0.0f;
    SetActive(false);
  }
  PlaceBubble();
}

void CAnimatedTextBubble::PlaceBubble() {
  const float d = m_fDuration;
  const float shown = Clamp(2 * d - std::fabs(4 * d * (m_fTime / d) - 2 * d), 0.0f, 1.0f);
  m_pBubble->m_Position = {0.0f, kBubbleHiddenY - kBubbleSlide * shown, 0.0f, 0.0f};
}

}  // namespace Pannato
