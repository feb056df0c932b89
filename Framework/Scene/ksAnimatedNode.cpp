/*
 * Keeps two parallel arrays, one animation and one controller per track, both sized once from the
 * track count. Every method reaches a track through IsTrack, so an index outside them reads as
 * none and changes nothing. SetAnimation must come first, because the other methods act only on
 * the controller it makes.
 */
#include "Framework/Scene/ksAnimatedNode.h"

#include <algorithm>
#include <cmath>

#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CModelInstance.h"

namespace Kestrom {

namespace {

// The instance's flag byte as this node's instances carry it.
const uint8_t kAnimatedInstance = 1;

}  // namespace

// A negative track count gives zero tracks.
CAnimatedNode::CAnimatedNode(const char* name, CModel* model, int32_t trackCount)
    : CRenderObjectNode(name, model),
      m_aAnimations(size_t(std::max(trackCount, 0))),
      m_aControllers(m_aAnimations.size()) {
  m_pRenderObject->m_nFlags = kAnimatedInstance;
}

void CAnimatedNode::SetAnimation(int32_t track, CAnimator* animation) {
  if (!IsTrack(track)) return;
  if (CAnimController* old = m_aControllers[track]) {
    // No weight and no rate: the instance's next update ends it.
    old->SetWeight(0);
    old->m_fWeightRate = 0;
    old->SetPaused(false);
  }
  m_aAnimations[track] = animation;
  m_aControllers[track] = nullptr;
  if (!animation) return;
  // The new controller starts paused at speed 1, so PlayAnimation or SetTrackPosition decide when
  // and where it runs.
  CAnimController* controller = m_pRenderObject->PlayAnimation(animation, 0, 1);
  controller->m_fSpeed = 1.0f;
  controller->SetPaused(true);
  m_aControllers[track] = controller;
}

void CAnimatedNode::PlayAnimation(int32_t track, bool loop) {
  CAnimController* controller = GetController(track);
  if (!controller) return;
  controller->m_bLoop = loop;
  controller->m_fTime = 0;
  controller->m_fSpeed = 1.0f;
  controller->m_bPaused = false;
  controller->SyncStartTime();
}

void CAnimatedNode::SetTrackPosition(int32_t track, float fraction) {
  if (CAnimController* controller = GetController(track)) controller->SetProgress(fraction);
}

float CAnimatedNode::GetTrackPosition(int32_t track) const {
  const CAnimController* controller = GetController(track);
  return controller ? controller->GetProgress() : 0.0f;
}

void CAnimatedNode::StopTrack(int32_t track) {
  CAnimController* controller = GetController(track);
  if (!controller) return;
  // The track is both paused and at speed 0, so IsPlaying reports false on either test.
  controller->m_bPaused = true;
  controller->m_fSpeed = 0;
  controller->SyncStartTime();
}

void CAnimatedNode::HoldTracks() {
  for (CAnimController* controller : m_aControllers) {
    // Paused tracks are skipped, which leaves their start time as it was.
    if (controller && !controller->m_bPaused) controller->SyncStartTime();
  }
}

bool CAnimatedNode::IsPlaying() const {
  const CAnimController* controller = GetController(0);
  // The absolute value counts reversed play: speed -0.5 is playing, while 0.00005 is not.
  return controller && !controller->m_bPaused && std::fabs(controller->m_fSpeed) >= 0.0001f;
}

// An out-of-range track returns null, as GetController does.
CAnimator* CAnimatedNode::GetAnimation(int32_t track) const { return IsTrack(track) ? m_aAnimations[track] : nullptr; }

CAnimController* CAnimatedNode::GetController(int32_t track) const {
  return IsTrack(track) ? m_aControllers[track] : nullptr;
}

}  // namespace Kestrom
