/*
 * Rebases every loaded track so that its keys become offsets from its rest values, and makes the
 * animator add them to the pose.
 */
#include "Fulcra/World/CAnimator_KeyframedOffset.h"

namespace {

// A rest component of 0 counts as 1.
float Divided(float value, float rest) { return rest == 0.0f ? value : value / rest; }

void MakeOffsets(SKeyframedTrack& track) {
  for (SAnimKey<Vector4>& key : track.m_Positions.m_aKeys) {
    key.m_Value = Vector4::AddScaled(key.m_Value, track.m_DefaultPosition, -1.0f);
  }
  // The conjugate, normalised, undoes a unit rest rotation.
  Quaternion back = {-track.m_DefaultRotation.x, -track.m_DefaultRotation.y, -track.m_DefaultRotation.z,
                     track.m_DefaultRotation.w};
  back.Normalize();
  for (SAnimKey<Quaternion>& key : track.m_Rotations.m_aKeys) key.m_Value = Quaternion::Multiply(back, key.m_Value);
  const Vector4& rest = track.m_DefaultScale;
  for (SAnimKey<Vector4>& key : track.m_Scales.m_aKeys) {
    // A rest scale of 2 turns a key of 3 into 1.5.
    key.m_Value = {Divided(key.m_Value.x, rest.x), Divided(key.m_Value.y, rest.y), Divided(key.m_Value.z, rest.z), 0};
  }
  // Reset only after the loops above, which still read the rest values.
  track.m_DefaultPosition = Vector4();
  track.m_DefaultRotation = Quaternion();
  track.m_DefaultScale = {1, 1, 1, 0};
}

}  // namespace

CAnimator_KeyframedOffset::CAnimator_KeyframedOffset(const char* path) : CAnimator_Keyframed(path) {
  m_nBlendMode = kAdditive;
  // Runs after the base constructor, so every track is already loaded.
  for (SKeyframedTrack& track : m_Animation.m_aTracks) MakeOffsets(track);
}
