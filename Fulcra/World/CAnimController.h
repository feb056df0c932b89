#pragma once

// One playback of an animator on a model instance: its time (from the frame timer's clock,
// scaled by the speed and played forwards, backwards or held), looping, blend weight and the
// rate at which the weight fades, and the nodes the animator moves with what it keeps for
// each. Made by CModelInstance::PlayAnimation; main thread only.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

class CAnimator;
class CAttachedInfo;
struct SNodePose;

class CAnimController : public CMemWatch {
 public:
  enum EDirection : int32_t { kForward = 0, kBackward = 1, kHeld = 2 };

  struct SBinding {
    SNodePose* m_pPose;
    CAttachedInfo* m_pAttachment;  // owned
  };

  // Starts now, forward, looping, at speed 1.
  CAnimController(CAnimator* animator, float weightRate, float weight);
  // Deletes what the animator keeps for the nodes and the model.
  ~CAnimController() override;
  CAnimController(const CAnimController&) = delete;
  CAnimController& operator=(const CAnimController&) = delete;

  // The time from the clock: one-shot it stops at the ends, looping it wraps. Unchanged while
  // paused, held or at speed 0; 0 for an animator without length.
  void UpdateTime();
  // After a change of speed, direction, loop or pause: the clock's start moved so that the
  // time goes on from where it is.
  void SyncStartTime();
  // The time, then the animator set to it and applied to every node by the weight.
  void Update();

  // On resuming, the time goes on from where it stood.
  void SetPaused(bool paused);
  // Keeps the time where it is.
  void SetLoop(bool loop);
  // The time at that fraction of the animator's length.
  void SetProgress(float progress);
  // The time as a fraction of the length, as the last UpdateTime left it.
  float GetProgress() const;
  float GetWeight() const { return m_fWeight; }
  void SetWeight(float weight) { m_fWeight = weight; }

  CAnimator* GetAnimator() const { return m_pAnimator; }

  int32_t m_nDirection = kForward;
  bool m_bLoop = true;
  float m_fStartTime;  // seconds on the frame timer's clock
  float m_fSpeed = 1.0f;
  float m_fPreviousTime = -1.0f;
  float m_fTime = 0.0f;
  float m_fWeight;
  float m_fWeightRate;  // added to the weight per second
  bool m_bPaused = false;
  CAttachedInfo* m_pContext = nullptr;  // owned
  std::vector<SBinding> m_aBindings;

 private:
  float GetLength() const;

  CAnimator* m_pAnimator;
  bool m_bResynced = false;  // the start moved since the last update: a jump back is no loop
};
