/*
 * Draws a child node moved along a named track of a keyframed animation. SamplePosition finds the
 * current entry's track by name and samples its positions at time times time scale. Render wraps
 * the child's render in a world matrix of a quarter turn plus that position, then restores the
 * previous matrix.
 */
#include "Src/Gui/PN_AnimatedNode.h"

#include <cstring>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CKeyframedAnimation.h"

namespace Pannato {

namespace {

const float kQuarterTurn = 1.5707964f;

}  // namespace

bool CAnimatedNode::SamplePosition(Vector4& position) const {
  // An index outside the tracks, or no animation, makes Render draw the child untransformed.
  if (m_nCurrentTrack < 0 || size_t(m_nCurrentTrack) >= m_aTracks.size()) return false;
  const STrack& current = m_aTracks[size_t(m_nCurrentTrack)];
  if (!current.m_pAnimation) return false;
  for (const SKeyframedTrack& track : current.m_pAnimation->m_aTracks) {
    if (std::strcmp(track.m_szName.GetText(), current.m_szTrackName.GetText()) != 0) continue;
    position = track.m_Positions.Sample(current.m_fTime * m_fTimeScale, current.m_pAnimation->m_bLoop, nullptr,
                                        track.m_DefaultPosition);
    return true;
  }
  return false;
}

void CAnimatedNode::Render() {
  if (!m_pChild) return;
  Vector4 position;
  if (!SamplePosition(position)) {
    m_pChild->Render();
    return;
  }
  Matrix4 local = Matrix4::RotationX(-kQuarterTurn);
  local.SetRow(3, Vector3{position.x, position.y, position.z, 0});
  const Matrix4 saved = GetWorldMatrix();
  Matrix4 world;
  MatrixMultiply(world, local, saved);
  SetWorldMatrix(world);
  m_pChild->Render();
  SetWorldMatrix(saved);
}

}  // namespace Pannato
