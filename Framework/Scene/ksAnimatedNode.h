#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksRenderObjectNode.h"

class CAnimator;
class CAnimController;

namespace Kestrom {

// A model node playing animations on numbered tracks, each through a controller of its
// model instance (at full weight). The animations stay their owners'. A track outside
// 0..count-1, or without an animation, is let be.
class CAnimatedNode : public CRenderObjectNode {
 public:
  // The instance takes over one reference to the model; no track has an animation yet.
  CAnimatedNode(const char* name, CModel* model, int32_t trackCount);

  // A controller for the animation on the track, stopped at its start. A controller the
  // track had before ends with the instance's next update.
  void SetAnimation(int32_t track, CAnimator* animation);
  // Plays the track from its start at speed 1, looping or once.
  void PlayAnimation(int32_t track, bool loop);
  // The track's time at that fraction of its animation's length.
  void SetTrackPosition(int32_t track, float fraction);
  float GetTrackPosition(int32_t track) const;
  // Stopped where it is, at speed 0.
  void StopTrack(int32_t track);
  // Every playing track stands where the last draw left it: held before each draw, the node
  // stands still while the clock runs on (a paused game), and plays on from there once let be.
  void HoldTracks();
  // Whether track 0 runs at a speed that moves it.
  bool IsPlaying() const;

  CAnimator* GetAnimation(int32_t track) const;
  CAnimController* GetController(int32_t track) const;

 private:
  bool IsTrack(int32_t track) const { return track >= 0 && track < static_cast<int32_t>(m_aControllers.size()); }

  std::vector<CAnimator*> m_aAnimations;
  std::vector<CAnimController*> m_aControllers;  // owned by the instance
};

}  // namespace Kestrom
