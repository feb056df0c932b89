#pragma once

// The animators of ".ban" files: each node takes the track of its name; its position, scale
// and rotation keys are sampled at the time set last and blended into the node's pose.

#include <cstdint>

#include "Fulcra/World/CAnimator.h"
#include "Fulcra/World/CKeyframedAnimation.h"

// An animator over animation data it owns.
template <class TAnimation>
class CAnimator_Utility : public CAnimator {
 public:
  const TAnimation& GetAnimation() const { return m_Animation; }

 protected:
  TAnimation m_Animation;
};

// The track a node plays and where its last samples stopped in each key list.
class CAttachment_Keyframed : public CAttachedInfo {
 public:
  explicit CAttachment_Keyframed(const SKeyframedTrack* track) : m_pTrack(track) {}

  const SKeyframedTrack* m_pTrack;
  int32_t m_nPositionKey = 0;
  int32_t m_nScaleKey = 0;
  int32_t m_nRotationKey = 0;
};

class CAnimator_Keyframed : public CAnimator_Utility<CKeyframedAnimation> {
 public:
  // A missing file, another kind of file, no frames or no frame rate is fatal.
  explicit CAnimator_Keyframed(const char* path);

  // The node's track by name; none for no node.
  CAttachedInfo* CreateAttachment(SModelNode* node) override;
  void Apply(SNodePose& pose, CAttachedInfo* attachment) override;
  // Sets the frame and the loop flag, then fires the events the time passed.
  void SetTime(CAttachedInfo* context, float time, float delta, bool loop) override;
  float GetLength() const override;

 protected:
  Vector4 SamplePosition(const SKeyframedTrack& track, int32_t& cache) const;
  Quaternion SampleRotation(const SKeyframedTrack& track, int32_t& cache) const;
};
