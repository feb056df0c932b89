/*
 * Keeps a ring of the last 16 clock readings. Each Update replaces the oldest reading, and elapsed
 * time is the ring's mean minus the base, so the step is smoothed over frames. Pause freezes
 * elapsed and step, and Resume moves the base so that elapsed continues from the frozen value.
 */
#include "Fulcra/Program/CFrameTimer.h"

#include <algorithm>

#include "Fulcra/Program/EngineClock.h"

CFrameTimer* g_pFrameTimer = nullptr;

CFrameTimer::CFrameTimer() { Reset(); }

void CFrameTimer::Reset() {
  std::lock_guard guard(m_Lock);
  ResetLocked();
}

void CFrameTimer::ResetLocked() {
  const float now = GetTimeSeconds();
  // Filling the ring with now makes the first mean equal now, so elapsed starts at 0 with no jump.
  std::fill(std::begin(m_fHistory), std::end(m_fHistory), now);
  m_nHistoryIndex = 0;
  m_fHistorySum = now * kHistorySize;
  m_fBase = now;
  m_fElapsed = 0.0f;
  m_fStep = 0.0f;
}

void CFrameTimer::Update() {
  std::lock_guard guard(m_Lock);
  const float now = GetTimeSeconds();
  // The running sum takes out the reading being replaced and adds the new one, rather than summing
  // all 16 again.
  m_fHistorySum -= m_fHistory[m_nHistoryIndex];
  m_fHistory[m_nHistoryIndex] = now;
  m_nHistoryIndex = (m_nHistoryIndex + 1) % kHistorySize;
  m_fHistorySum += now;
  // After ResetLocked the mean equals now and elapsed is 0, so this frame's step comes out 0 when
  // not paused.
  if (m_fHistorySum < 0.0f) ResetLocked();
  const float mean = m_fHistorySum * (1.0f / kHistorySize);
  if (m_bPaused) {
    m_fStep = 0.0f;
    // The ring is still fed while paused; only elapsed and step are held.
    m_fElapsed = m_fSavedElapsed;
    return;
  }
  const float previous = m_fElapsed;
  m_fElapsed = mean - m_fBase;
  // The lower bound keeps a mean that lags the raw clock, as it can just after Resume, from
  // producing a negative step.
  m_fStep = std::clamp(m_fElapsed - previous, 0.0f, m_fMaxStep);
}

void CFrameTimer::Pause() {
  std::lock_guard guard(m_Lock);
  if (m_bPaused) return;
  m_bPaused = true;
  m_fSavedStep = m_fStep;
  m_fSavedElapsed = m_fElapsed;
}

void CFrameTimer::Resume() {
  std::lock_guard guard(m_Lock);
  if (!m_bPaused) return;
  m_bPaused = false;
  m_fStep = m_fSavedStep;
  m_fElapsed = m_fSavedElapsed;
  // The base is moved so that now minus base equals the saved elapsed time.
  m_fBase = GetTimeSeconds() - m_fElapsed;
}

bool CFrameTimer::IsPaused() const {
  std::lock_guard guard(m_Lock);
  return m_bPaused;
}

void CFrameTimer::Set(float elapsed, float step) {
  std::lock_guard guard(m_Lock);
  m_fElapsed = elapsed;
  m_fStep = step;
}

float CFrameTimer::GetStep() const {
  std::lock_guard guard(m_Lock);
  return m_fStep;
}

float CFrameTimer::GetElapsed() const {
  std::lock_guard guard(m_Lock);
  return m_fElapsed;
}
