/*
 * Draws the HUD clock from three sprites that Create builds from the "HUD" layout, and turns two
 * hands from m_fProgress in UpdateArrows. UpdateArrows, Reset and Render do nothing while the
 * sprites are missing, so Create comes first. Calling Create again deletes the old sprites and
 * builds new ones.
 */
#include "Src/Gui/PN_GuiClock.h"

#include <cmath>
#include <initializer_list>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Quaternion.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_HudSprite.h"

namespace Pannato {

namespace {

const float kTurn = 6.28318531f;
const float kHourTurn = kTurn / 12;

// Turned about the view axis, counter-clockwise for positive angles.
void Turn(CSpriteLayoutObj& hand, float angle) {
  hand.SetOrientation(Quaternion::FromMatrix(Matrix4::RotationZ(angle)));
}

}  // namespace

CGuiClock::CGuiClock() : ISceneNode("gui clock") {}

CGuiClock::~CGuiClock() {
  delete m_pDial;
  delete m_pSlowHand;
  delete m_pFastHand;
}

void CGuiClock::Create() {
  m_pFont = LoadedFont("system");
  const Kestrom::CLayout2D& layout = LoadedLayout("HUD");
  delete m_pDial;
  delete m_pSlowHand;
  delete m_pFastHand;
  m_pDial = MakeHudSprite(layout, "root/time/Base Clock", "sprite bg");
  m_pDummy = &FindLayoutObject(layout, "root/time/dummy");
  m_pSlowHand = MakeHudSprite(layout, "root/time/SlowArrow", "sprite hour arrow");
  m_pFastHand = MakeHudSprite(layout, "root/time/FastArrow", "sprite hour arrow");
}

void CGuiClock::Reset() {
  m_fProgress = 0.0f;
  UpdateArrows();
}

void CGuiClock::UpdateArrows() {
  if (!m_pSlowHand) return;
  // Angles are negated because Turn goes counter-clockwise. The fast hand turns twelve times for
  // each turn of the slow hand: progress 0.1 gives the slow hand 0.628 rad and the fast hand 12 ×
  // (0.628 mod 0.524) ≈ 1.257 rad.
  Turn(*m_pSlowHand, -kTurn * m_fProgress);
  float hour = std::fmod(kTurn * m_fProgress, kHourTurn);
  // fmod keeps the sign of a negative progress; this brings the remainder back into 0..one twelfth
  // of a turn.
  if (hour < 0.0f) hour += kHourTurn;
  Turn(*m_pFastHand, -12.0f * hour);
}

void CGuiClock::Render() {
  if (!m_pDial) return;
  for (CSpriteLayoutObj* sprite : {m_pDial, m_pSlowHand, m_pFastHand}) RenderScaled(*sprite, m_fScaleX, m_fScaleY);
}

}  // namespace Pannato
