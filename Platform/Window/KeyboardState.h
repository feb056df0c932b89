#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

union SDL_Event;

namespace Platform {

// The keyboard as the events taken from the system so far left it, by virtual-key
// code: bit 7 set while a key is down. The mouse buttons are keys too (1 left,
// 2 right, 4 middle, 5 and 6 the side buttons), and Shift, Control and Alt are down
// under their own left or right code and under their common code. A key held while the
// window loses the focus stays down through the loss and comes down again with the focus's
// return (its next repeat) as a held key does (FocusHeldKeys.h); it goes up when its own key-up
// comes, or a second after the return without it.
void GetKeyboardState(uint8_t (&state)[256]);
// Whether the key is down only because it is held through a loss of the focus now.
bool IsHeldThroughFocus(uint8_t virtualKey);

// A press of a key (not a repeat of a held one, nor a key held through a loss of the focus
// coming down again) with the text it typed, or a text that came without a press of its own
// (a repeat's, an input method's): key 0.
struct TypedKey {
  uint8_t virtualKey;
  char text[32];  // UTF-8, empty when the press typed nothing
};

// What came between two takes, kept as a buffered device keeps it, so that a key pressed
// and released in between is not lost: the keys that went down (bit 7), also those up
// again by now, and the presses and typed texts in the order they came. A text joins the
// press before it while that press has not been taken.
struct KeyboardEvents {
  uint8_t pressed[256];
  std::vector<TypedKey> typed;
};

// Hands out what came since the last take and collects anew. At most kMaxTypedKeys presses
// and texts are kept between two takes; later ones are dropped.
void TakeKeyboardEvents(KeyboardEvents& events);
constexpr size_t kMaxTypedKeys = 256;

// The message pump hands every event it takes to this before making messages of it.
void TrackKeyboardState(const SDL_Event& event);

// Every key up and nothing collected. Keys held while the last window went (Alt+F4 among
// them) send no key-up events, and a later start of the video would otherwise see them held.
void ClearKeyboardState();

}  // namespace Platform
