#pragma once

#include <cstdint>

union SDL_Event;

namespace Platform {

// When the window loses the focus, the system lets go of every key held (a run of key-up
// events right before the loss), and when the focus comes back, a key still held comes down
// again with its next repeat: neither is a move of the player's. Each tracker of the keys
// keeps one of these, by its own key codes, so that every reader sees such a key held all
// along, never let go of and pressed anew: the keys of that run are held through the loss,
// and each goes up once its own key-up comes, or once the focus has been back for a second
// without its repeat (the player let go of it meanwhile). Times are the events' clock
// (milliseconds, SDL's ticks). Main thread.
class FocusHeldKeys {
 public:
  // Puts one of the tracker's keys down or up, as no press or release of the player's.
  using HoldKey = void (*)(uint8_t code, bool down);

  explicit FocusHeldKeys(HoldKey holdKey) : m_pfnHoldKey(holdKey) {}

  // Every event, before the tracker applies it: code is the tracker's code of a key event's
  // key (0 for other events and for keys it has none for), wasDown whether it holds that key.
  void Track(const SDL_Event& event, uint8_t code, bool wasDown);
  // The keys held through a loss whose focus came back more than a second before now go up.
  void LetGoOfStale(uint32_t now);
  // Whether the key is held through a loss of the focus now.
  bool IsHeld(uint8_t code) const { return m_abHeld[code]; }
  // Nothing held and nothing remembered.
  void Clear();

 private:
  void TrackFocus(bool gained, uint32_t time);

  HoldKey m_pfnHoldKey;
  // The keys of the latest run of key-up events, and when each went up.
  bool m_abReleasedInRun[256] = {};
  uint32_t m_anReleasedAt[256] = {};
  bool m_abHeld[256] = {};
  bool m_bAway = false;  // the focus went and has not come back
  uint32_t m_nBackAt = 0;
};

}  // namespace Platform
