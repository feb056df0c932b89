/*
 * Moves one player's cursor each frame and places its sprite node after it. Update runs the driver
 * when the cursor is driven, follows the mouse when visible, then refreshes the node. Reset and
 * the show and hide calls change the same state; Reset also refreshes the node at once, while
 * SetSize only takes effect at the next refresh.
 */
#include "Framework/App/ksCursor.h"

#include <cmath>

#include "Framework/Scene/ksSceneRoutines.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Input/Keyboard.h"

namespace Kestrom {

namespace {

const float kDefaultSize = 15.0f;

// The move to target on one axis, held back by the cursor's dead zone and smoothing.
float Approach(float previous, float target, uint32_t flags, float deadZone, float smoothing) {
  // The dead zone is applied before smoothing. With dead zone 3, previous 2048 and target 2050,
  // the target becomes 2048 and the cursor stays put.
  if ((flags & CCursor::CURSOR_DEAD_ZONE) && std::fabs(target - previous) < deadZone) target = previous;
  // With smoothing 0.5, previous 2048 and target 2112, the result is 2048 + 64 * 0.5 = 2080.
  if (flags & CCursor::CURSOR_SMOOTHING) target = previous + (target - previous) * smoothing;
  return target;
}

}  // namespace

CCursor::CCursor(int32_t player, CSprite2DNode* node) : m_nPlayer(player), m_pNode(node) {
  SetSize(kDefaultSize);
  Show();
}

void CCursor::SetSize(float size) {
  m_fSize = m_fWidth = m_fHeight = size;
  m_fOffsetX = size / 2.0f;
  m_fOffsetY = -size / 2.0f;
}

void CCursor::Update(float dt) {
  if ((m_nFlags & CURSOR_DRIVEN) && m_pDriver) m_pDriver->Update(dt);
  if (m_nFlags & CURSOR_VISIBLE) FollowMouse();
  RefreshNode();
}

void CCursor::FollowMouse() {
  m_fMouseX = GetMouseX();
  m_fMouseY = GetMouseY();
  // The mouse's -1..1 maps onto 1792..2304. For example, mouse x 0.5 gives a target of 2048 + 128
  // = 2176 before the dead zone and smoothing apply.
  m_fX = Approach(m_fPreviousX, kCentre + kHalfSpan * m_fMouseX, m_nFlags, m_fDeadZone, m_fSmoothing);
  m_fY = Approach(m_fPreviousY, kCentre + kHalfSpan * m_fMouseY, m_nFlags, m_fDeadZone, m_fSmoothing);
  // The held-back positions, not the raw targets, become the base for the next frame, so smoothing
  // closes the same share of the remaining gap each frame.
  m_fPreviousX = m_fX;
  m_fPreviousY = m_fY;
}

void CCursor::Reset() {
  m_fX = m_fPreviousX = kCentre;
  m_fY = m_fPreviousY = kCentre;
  m_fMouseX = m_fMouseY = 0.0f;
  m_fAngle = 0.0f;
  RefreshNode();
}

void CCursor::Show() {
  m_nFlags |= CURSOR_VISIBLE;
  if (m_pNode) m_pNode->Show();
}

void CCursor::Hide() {
  m_nFlags &= ~CURSOR_VISIBLE;
  if (m_pNode) m_pNode->Hide();
}

void CCursor::SetNodeShown(bool shown) {
  if (!m_pNode) return;
  if (shown) {
    m_pNode->m_nFlags |= SCENE_NODE_SHOWN;
  } else {
    m_pNode->m_nFlags &= ~uint32_t(SCENE_NODE_SHOWN);
  }
}

void CCursor::RefreshNode() {
  if (!m_pNode) return;
  // The offset turns with the sprite, as its corners do when it is drawn.
  const float cosine = std::cos(m_fAngle), sine = std::sin(m_fAngle);
  const float xScale = m_pNode->m_bAspectCorrection ? 1.0f / GetCameraAspect() : 1.0f;
  // At angle 0 with the default size 15, the node's centre sits 7.5 right of the cursor and 7.5
  // above it. The x part is divided by the camera aspect when the node corrects for aspect.
  m_pNode->m_fX = m_fX + (m_fOffsetX * cosine + m_fOffsetY * sine) * xScale;
  m_pNode->m_fY = m_fY + (m_fOffsetY * cosine - m_fOffsetX * sine);
  CSpriteData& sprite = m_pNode->GetSpriteData();
  if (!(m_nFlags & CURSOR_DRIVEN)) sprite.ResetUVs();
  if (!(m_nFlags & CURSOR_KEEP_NODE_ANGLE)) sprite.SetAngle(m_fAngle);
  sprite.SetSize(m_fWidth, m_fHeight);
  sprite.SetColour(m_aColour[0], m_aColour[1], m_aColour[2], m_aColour[3]);
}

}  // namespace Kestrom
