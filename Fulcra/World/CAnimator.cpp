/*
 * Defines the shared blend weight and the helpers that animators use to merge a node's position,
 * scale and rotation into a pose. The merge is either a running weighted mean or an added offset.
 */
#include "Fulcra/World/CAnimator.h"

#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/NodePose.h"

float g_fAnimBlendWeight = 1.0f;

void BlendPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation) {
  const float weight = g_fAnimBlendWeight;
  pose.m_fWeightTotal += weight;
  // A contribution is first when the total was 0 before it. Weights 1, 1 and 2 give shares 1, 1/2
  // and 2/4, so each ends with its weight's share of the mean.
  const bool first = pose.m_fWeightTotal == weight;
  const float share = first ? 1.0f : weight / pose.m_fWeightTotal;
  if (position) pose.m_Position = first ? *position : Vector4::Lerp(pose.m_Position, *position, share);
  if (scale) pose.m_Scale = first ? *scale : Vector4::Lerp(pose.m_Scale, *scale, share);
  if (rotation) pose.m_Rotation = first ? *rotation : Quaternion::Slerp(pose.m_Rotation, *rotation, share);
}

void AddPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation) {
  const float weight = g_fAnimBlendWeight;
  pose.m_bReplaceable = false;
  if (position) pose.m_Position = Vector4::AddScaled(pose.m_Position, *position, weight);
  if (scale) {
    // Weight 0.5 and scale 3 multiply the component by 2; weight 0 leaves it unchanged.
    pose.m_Scale.x *= weight * (scale->x - 1) + 1;
    pose.m_Scale.y *= weight * (scale->y - 1) + 1;
    pose.m_Scale.z *= weight * (scale->z - 1) + 1;
  }
  if (rotation) {
    pose.m_Rotation = Quaternion::Slerp(pose.m_Rotation, Quaternion::Multiply(pose.m_Rotation, *rotation), weight);
  }
}

void BlendOrAddPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation,
                    bool blend) {
  // Once anything has been added, later blends add too, because AddPose clears the replaceable
  // flag.
  if (pose.m_bReplaceable && blend) {
    BlendPose(pose, position, scale, rotation);
  } else {
    AddPose(pose, position, scale, rotation);
  }
}
