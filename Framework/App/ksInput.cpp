/*
 * Turns bound key predicates into per-frame states, edges and hold times for each player, and
 * keeps one cursor per player. Update reads every action, then moves that player's cursor, then
 * applies a pending cursor visibility request. Flush runs one engine pass and settles every action
 * to its current state. That way keys already held do not count as pressed afterwards. Queries
 * without a player read player 0, and out-of-range indices find nothing.
 */
#include "Framework/App/ksInput.h"

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"

namespace Kestrom {

namespace {

void ReadAction(SInputAction& action, float dt) {
  // An unbound action keeps its states; only its analog value may still be read.
  if (action.m_pfnPredicate) {
    action.m_bPrevious = action.m_bCurrent;
    action.m_bCurrent = action.m_pfnPredicate();
    // The hold time grows by each frame step while down and drops to 0 on the first frame up;
    // three frames of 0.016 s held give 0.048.
    action.m_fHoldTime = action.m_bCurrent ? action.m_fHoldTime + dt : 0.0f;
  }
  if (action.m_pfnAnalog) action.m_fAnalog = action.m_pfnAnalog();
}

// Both states as the predicate stands now, so no edge follows.
void SettleAction(SInputAction& action) {
  // An unbound action settles to up in both frames.
  action.m_bCurrent = action.m_bPrevious = action.m_pfnPredicate && action.m_pfnPredicate();
  action.m_fAnalog = 0.0f;
  action.m_fHoldTime = 0.0f;
}

}  // namespace

CInput::CInput() {
  for (int32_t player = 0; player < kMaxPlayers; ++player) {
    // Each cursor is told its player index.
    m_aPlayers[player].m_pCursor = std::make_unique<CCursor>(player);
  }
}

void CInput::Update(float dt) {
  for (SPlayer& player : m_aPlayers) {
    for (SInputAction& action : player.m_aActions) ReadAction(action, dt);
    player.m_pCursor->Update(dt);
    // The request is applied after the cursor moved, in the same frame.
    ShowRequestedCursor(player);
  }
}

void CInput::ShowRequestedCursor(SPlayer& player) {
  // The flag makes a request apply once; a second request before the next Update overrides the
  // first.
  if (!player.m_bCursorVisibilityRequested) return;
  player.m_bCursorVisibilityRequested = false;
  player.m_pCursor->SetNodeShown(player.m_bCursorVisible);
}

void CInput::Flush() {
  // The engine pass comes first so that the actions settle on fresh key tables.
  EngineUpdate();
  for (int32_t index = 0; index < kMaxPlayers; ++index) {
    SPlayer& player = m_aPlayers[index];
    for (SInputAction& action : player.m_aActions) SettleAction(action);
    // Elapsed time is zeroed before the restart, so each timer starts from the clock now.
    player.m_fTimerStart = player.m_fTimerElapsed = 0.0f;
    RestartPlayerTimer(index);
    player.m_pCursor->Reset();
  }
}

bool CInput::IsActionPressed(int32_t index) const {
  const SInputAction* action = GetAction(0, index);
  return action && action->IsPressed();
}

// The main action index is within the table, so the lookup finds an action.
bool CInput::IsMainActionDown() const { return GetAction(0, kMainAction)->m_bCurrent; }

bool CInput::IsMainActionReleased() const { return GetAction(0, kMainAction)->IsReleased(); }

bool CInput::AnyActionPressed() const {
  for (const SInputAction& action : m_aPlayers[0].m_aActions) {
    if (action.m_pfnPredicate && action.IsPressed()) return true;
  }
  return false;
}

void CInput::SetActionPredicate(int32_t index, KeyPredicate predicate) {
  if (SInputAction* action = GetAction(0, index)) {
    action->m_pfnPredicate = predicate;
    action->m_pfnAnalog = nullptr;
  }
}

void CInput::ClearAction(int32_t index) {
  // Resets the predicate, analog function, states and hold time alike.
  if (SInputAction* action = GetAction(0, index)) *action = SInputAction();
}

SInputAction* CInput::GetAction(int32_t player, int32_t index) {
  if (!IsPlayer(player) || index < 0 || index >= kActionCount) return nullptr;
  return &m_aPlayers[player].m_aActions[index];
}

const SInputAction* CInput::GetAction(int32_t player, int32_t index) const {
  // The const overload shares the bounds check and changes nothing.
  return const_cast<CInput*>(this)->GetAction(player, index);
}

CCursor* CInput::GetCursor(int32_t player) const {
  return IsPlayer(player) ? m_aPlayers[player].m_pCursor.get() : nullptr;
}

void CInput::RequestCursorVisibility(int32_t player, bool visible) {
  if (!IsPlayer(player)) return;
  m_aPlayers[player].m_bCursorVisible = visible;
  m_aPlayers[player].m_bCursorVisibilityRequested = true;
}

void CInput::RestartPlayerTimer(int32_t player) {
  if (!IsPlayer(player)) return;
  // The start is set back by the time already elapsed, so the timer runs on from it; clock 10 s
  // with 2 s elapsed gives a start of 8 s.
  m_aPlayers[player].m_fTimerStart = GetTimeSeconds() - m_aPlayers[player].m_fTimerElapsed;
}

}  // namespace Kestrom
