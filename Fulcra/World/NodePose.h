#pragma once

#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

// Where the animators put one model node for one instance update: position, scale and
// rotation, the total weight of the blending animators applied so far, and whether a
// blending animator may still replace the pose (an additive one has added to it).
struct SNodePose {
  float m_fWeightTotal = 0.0f;
  bool m_bReplaceable = true;
  Vector4 m_Position;
  Vector4 m_Scale = {1, 1, 1, 0};
  Quaternion m_Rotation;  // no rotation

  // Weight 0, replaceable, position 0, scale 1, no rotation: the pose before any animator.
  void Reset() { *this = SNodePose(); }
};
