#pragma once

#include <cstdint>

union SDL_Event;

namespace Platform {

// When the window loses the focus, the system lets go of every key held (a run of key-up
// events right before the loss), and when the focus comes back, a key still held comes down
// again with its next repeat (at times before the focus's return is told of): neither is a move
// of the player's. Each tracker of the keys keeps one of these, by its own key codes, so that
// every reader sees such a key held all along, never let go of and pressed anew.
// - A key let go of at most half a second before the loss is held through it when nothing of
//   the player's came between (a key pressed, a text, the mouse); what the window goes through
//   meanwhile (in full screen its size changes before the loss) and the background devices'
//   events don't count.
// - Such a key goes up once its own key-up comes, or once the focus has been back for a second
//   without its repeat (the player let go of it meanwhile); its own key-down ends the hold.
// - Until it is let go of for good, its key-up followed within 10 ms by its key-down, with
//   nothing of the player's between, is no release and press but the key held on: the system,
//   looking at the keyboard when the focus and the pointer come back, tells the key up as it
//   is by then, while the events of its repeats before are still to come to a program that
//   reads them late. The key is held down before that key-down comes.
// Times are the events' clock (milliseconds, SDL's ticks). Main thread.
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
  // The player's input (the event, with its key's code) ends the run of key-ups: its keys were
  // let go of for good, but for a key held on.
  void EndRun(const SDL_Event& event, uint8_t code);
  void ForgetRun();

  HoldKey m_pfnHoldKey;
  // The keys let go of since the player's last input, and when each went up.
  bool m_abReleasedInRun[256] = {};
  uint32_t m_anReleasedAt[256] = {};
  bool m_abHeld[256] = {};
  // Held when the focus last went, and not let go of for good since.
  bool m_abThroughLoss[256] = {};
  bool m_bAway = false;  // the focus went and has not come back
  uint32_t m_nBackAt = 0;
};

}  // namespace Platform
