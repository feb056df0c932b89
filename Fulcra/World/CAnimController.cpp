/*
 * Drives one animator from the frame timer. UpdateTime turns the clock into an animation time, and
 * Update passes that time and its delta to the animator and applies it to each binding under the
 * controller's weight. The setters move the start time so that playback continues without a jump.
 */
#include "Fulcra/World/CAnimController.h"

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/World/CAnimator.h"

namespace {

float Now() { return g_pFrameTimer->GetElapsed(); }

}  // namespace

CAnimController::CAnimController(CAnimator* animator, float weightRate, float weight)
    : m_fStartTime(Now()), m_fWeight(weight), m_fWeightRate(weightRate), m_pAnimator(animator) {}

CAnimController::~CAnimController() {
  for (SBinding& binding : m_aBindings) delete binding.m_pAttachment;
  delete m_pContext;
}

float CAnimController::GetLength() const { return m_pAnimator->GetLength(); }

void CAnimController::UpdateTime() {
  if (m_bPaused || m_nDirection == kHeld || m_fSpeed == 0.0f) return;
  const float length = GetLength();
  // The negated test also catches a NaN length.
  if (!(length > 0.0f)) {
    m_fTime = 0.0f;
    return;
  }
  const float elapsed = (Now() - m_fStartTime) * m_fSpeed;
  if (m_nDirection == kForward) {
    m_fTime = m_bLoop ? WrapMod(elapsed, length) : Min(elapsed, length);
  } else {
    m_fTime = m_bLoop ? WrapMod(length - elapsed, length) : Max(0.0f, length - elapsed);
  }
}

void CAnimController::SyncStartTime() {
  if (m_fSpeed == 0.0f) return;
  const float now = Now();
  // Solves UpdateTime for the start. Forward at speed 0.5 with time 2 and clock 10, the start is
  // 6, so elapsed (10 - 6) x 0.5 gives 2 again. Backward, the start is placed so that length -
  // elapsed equals the time.
  m_fStartTime = m_nDirection == kBackward ? now + (m_fTime - GetLength()) / m_fSpeed : now - m_fTime / m_fSpeed;
  m_bResynced = true;
}

// A forward loop that came round again tells its animator the time it really advanced, so
// that the events at its end and its start fire.
void CAnimController::Update() {
  UpdateTime();
  // Delta stays -1 until a previous time above 0 is known, and animators read that as a first
  // call.
  float delta = m_fPreviousTime > 0.0f ? m_fTime - m_fPreviousTime : -1.0f;
  const bool cameRound =
      m_fPreviousTime > 0.0f && delta < 0.0f && m_bLoop && m_nDirection == kForward && m_fSpeed > 0.0f && !m_bResynced;
  // Example: previous time 1.9, time now 0.1, length 2; the delta of -1.8 becomes 0.2.
  if (cameRound) delta += GetLength();
  m_bResynced = false;
  m_pAnimator->SetTime(m_pContext, m_fTime, delta, m_bLoop);
  m_fPreviousTime = m_fTime;
  // Apply reads the weight from this global, so it must be set before the bindings are applied.
  g_fAnimBlendWeight = m_fWeight;
  for (const SBinding& binding : m_aBindings) m_pAnimator->Apply(*binding.m_pPose, binding.m_pAttachment);
}

void CAnimController::SetPaused(bool paused) {
  const bool resumed = m_bPaused && !paused;
  m_bPaused = paused;
  if (resumed) SyncStartTime();
}

void CAnimController::SetLoop(bool loop) {
  // The time is brought up to date under the old loop setting before the start is recomputed.
  UpdateTime();
  m_bLoop = loop;
  SyncStartTime();
}

void CAnimController::SetProgress(float progress) {
  m_fTime = GetLength() * progress;
  SyncStartTime();
}

float CAnimController::GetProgress() const {
  const float length = GetLength();
  return length > 0.0f ? m_fTime / length : 0.0f;
}
