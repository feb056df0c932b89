#pragma once

#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

// Where a node stands: position, scale and rotation. The model nodes' pose is one, which the
// animators add their weighted rotations into, so it starts from a zero rotation.
struct SNodeTransform {
  Vector4 m_Position;
  Vector4 m_Scale;
  Quaternion m_Rotation;
};
