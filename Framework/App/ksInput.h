#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksCursor.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// Answers whether a key or button is down; the engine's key tables keep the state.
using KeyPredicate = bool (*)();
// Reads an analog control.
using AnalogFunction = float (*)();

// One input action of one player: its key predicate read once a frame, with its state in
// this frame and the one before and how long it has been down without a break.
struct SInputAction {
  // Down now, up in the frame before.
  bool IsPressed() const { return m_bCurrent && !m_bPrevious; }
  bool IsReleased() const { return m_bPrevious && !m_bCurrent; }

  bool m_bPrevious = false;
  bool m_bCurrent = false;
  float m_fAnalog = 0.0f;
  float m_fHoldTime = 0.0f;               // seconds
  KeyPredicate m_pfnPredicate = nullptr;  // null: unbound, never down
  AnalogFunction m_pfnAnalog = nullptr;
};

// The framework's input: for each of four players 256 actions, each bound to a key
// predicate, turned into edges (pressed this frame) and hold times, and one cursor per
// player. It reads no device itself: the input module updates it once a frame after the
// engine refreshed its key tables. The operations without a player act on player 0; an
// action index outside 0..255 or a player outside 0..3 finds nothing. Main thread only.
class CInput : public CMemWatch {
 public:
  static constexpr int32_t kMaxPlayers = 4;
  static constexpr int32_t kActionCount = 256;
  static constexpr int32_t kMainAction = 7;  // the pointer's main button

  // Every action unbound; four visible cursors at the centre.
  CInput();

  // Reads every bound action (the state now becomes the one before), then moves the cursors.
  void Update(float dt);
  // One engine pass, then every action is read as it stands, so that nothing already down
  // counts as pressed afterwards; hold times 0, cursors back at the centre.
  void Flush();

  bool IsActionPressed(int32_t index) const;
  bool IsMainActionDown() const;
  bool IsMainActionReleased() const;
  // Some bound action of player 0 was pressed this frame.
  bool AnyActionPressed() const;
  // Binds the action to the predicate and unbinds its analog function.
  void SetActionPredicate(int32_t index, KeyPredicate predicate);
  // Unbound, up, held for no time.
  void ClearAction(int32_t index);
  // Null for an index outside the players' tables.
  SInputAction* GetAction(int32_t player, int32_t index);
  const SInputAction* GetAction(int32_t player, int32_t index) const;

  // Null for a player outside 0..3.
  CCursor* GetCursor(int32_t player) const;
  // The cursor's node is shown or hidden by the next Update.
  void RequestCursorVisibility(int32_t player, bool visible);

  // The player's timer starts again from the engine clock.
  void RestartPlayerTimer(int32_t player);

 private:
  struct SPlayer {
    SInputAction m_aActions[kActionCount];
    float m_fTimerStart = 0.0f;
    float m_fTimerElapsed = 0.0f;
    std::unique_ptr<CCursor> m_pCursor;
    bool m_bCursorVisible = false;
    bool m_bCursorVisibilityRequested = false;
  };

  static bool IsPlayer(int32_t player) { return player >= 0 && player < kMaxPlayers; }
  void ShowRequestedCursor(SPlayer& player);

  SPlayer m_aPlayers[kMaxPlayers];
};

}  // namespace Kestrom
