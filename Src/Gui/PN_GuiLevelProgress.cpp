/*
 * Drives the HUD progress bar. Create builds four sprites from the "HUD" layout. UpdateProgress
 * fires one-shot goal and star cues as m_fProgress crosses 1 and 1.5. Render sizes the two fills
 * and draws whichever parts the progress has reached. Render and SetFills do nothing before
 * Create, while UpdateProgress still fires its sounds then.
 */
#include "Src/Gui/PN_GuiLevelProgress.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Math/Scalar.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_EffectPlayerInterface.h"
#include "Src/Game/PN_GameSound.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_HudSprite.h"
#include "Src/Gui/PN_LayoutSpace.h"

namespace Pannato {

namespace {

const float kGoal = 1.0f;
const float kStarGoal = 1.5f;
const float kMinFill = 0.05f;
const float kShownProgress = 0.01f;

}  // namespace

CGuiLevelProgress::CGuiLevelProgress() : ISceneNode("gui level progress") {}

CGuiLevelProgress::~CGuiLevelProgress() { DeleteNodes(); }

void CGuiLevelProgress::DeleteNodes() {
  delete m_pBackground;
  delete m_pMinBar;
  delete m_pOverBar;
  delete m_pStar;
}

void CGuiLevelProgress::Create() {
  const Kestrom::CLayout2D& layout = LoadedLayout("HUD");
  DeleteNodes();
  m_pBackground = MakeHudSprite(layout, "root/progress/hudProgress", "progress bg");
  m_pMinBar = MakeHudSprite(layout, "root/progress/hudProgressA", "min bar");
  m_pMinBarObject = m_pMinBar->GetSpriteObject();
  m_pOverBar = MakeHudSprite(layout, "root/progress/hudProgressB", "over bar");
  m_pOverBarObject = m_pOverBar->GetSpriteObject();
  m_pStar = MakeHudSprite(layout, "root/progress/hudprogressStar", "hud star");
}

void CGuiLevelProgress::Reset() {
  m_fProgress = 0.0f;
  m_bStarShown = false;
  m_bGoalSoundPlayed = false;
  UpdateProgress();
}

void CGuiLevelProgress::UpdateProgress() {
  if (m_fProgress >= kGoal && !m_bGoalSoundPlayed) {
    m_bGoalSoundPlayed = true;
    PlayGameSound(kGoalSound);
  }
  if (m_fProgress >= kStarGoal && !m_bStarShown) {
    m_bStarShown = true;
    IEffectPlayer* effects = CContext::Lent(&CContext::m_pEffectPlayer);
    // The effect plays only when an effect player is lent and the star sprite exists; the flag and
    // the sound do not wait for either.
    if (effects && m_pStar) effects->PlayAt(kStarEffect, m_pStar->GetPosition());
    PlayGameSound(kStarSound);
  }
}

void CGuiLevelProgress::SetFill(CSpriteLayoutObj& bar, const Kestrom::SLayoutObject& object, float fraction) {
  SetSpriteFill(bar, object, fraction);
  // The fill's place is scaled about the object's centre too, so that its left ends stay
  // with the background's.
  Vector4 position = bar.GetPosition();
  // The bar's offset from the object is scaled: object x 100, bar x 140 and scale 1.5 give x 160.
  position.x = object.m_fX + (position.x - object.m_fX) * m_fScaleX;
  bar.SetPosition(position);
}

void CGuiLevelProgress::SetFills() {
  if (!m_pBackground) return;
  SetFill(*m_pMinBar, *m_pMinBarObject, Clamp(m_fProgress, kMinFill, 1.0f));
  // The over bar covers progress 1..1.5: progress 1.25 gives 2 × 0.25 = 0.5.
  SetFill(*m_pOverBar, *m_pOverBarObject, Clamp(2.0f * (m_fProgress - kGoal), kMinFill, 1.0f));
}

void CGuiLevelProgress::Render() {
  if (!m_pBackground) return;
  SetFills();
  const float p = m_fProgress;
  RenderScaled(*m_pBackground, m_fScaleX, m_fScaleY);
  // Below 0.01 the minimum bar is hidden, because its clamped fill would still show 0.05.
  if (p >= kShownProgress) RenderScaled(*m_pMinBar, m_fScaleX, m_fScaleY);
  if (p >= kGoal) RenderScaled(*m_pOverBar, m_fScaleX, m_fScaleY);
  if (p >= kStarGoal) RenderScaled(*m_pStar, m_fScaleX, m_fScaleY);
}

}  // namespace Pannato
