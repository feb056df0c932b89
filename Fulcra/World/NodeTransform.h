#pragma once

#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

// Where a node stands: position, scale and rotation. The scene reader starts its nodes from
// InitNodeTransform (a zero rotation); the model nodes' animated pose is an SNodePose, which
// starts from no rotation.
struct SNodeTransform {
  Vector4 m_Position;
  Vector4 m_Scale;
  Quaternion m_Rotation;
};
