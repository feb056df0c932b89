#pragma once

#include <cstdint>

union SDL_Event;

namespace Platform {

// The keyboard as the events taken from the system so far left it, by virtual-key
// code: bit 7 set while a key is down. The mouse buttons are keys too (1 left,
// 2 right, 4 middle, 5 and 6 the side buttons), and Shift, Control and Alt are down
// under their own left or right code and under their common code.
void GetKeyboardState(uint8_t (&state)[256]);

// The message pump hands every event it takes to this before making messages of it.
void TrackKeyboardState(const SDL_Event& event);

// Every key up. Keys held while the last window went (Alt+F4 among them) send no key-up
// events, and a later start of the video would otherwise see them held.
void ClearKeyboardState();

}  // namespace Platform
