#pragma once

#include <cstdint>

#include "Platform/Input/InputStates.h"

namespace Platform {

// What the devices read, kept from SDL's events as they arrive (real ones and those
// that tests push alike), as the hardware would report it: keys by key code, mouse
// movement and wheel since the last read, mouse buttons, and whether the program has
// the input focus. Lives from the input system's creation to its release.
namespace InputEvents {

void Start();
void Stop();

// The keys as they are now; a key pressed since the last call is down too, even when it is up
// again by now, so that a press shorter than the time between two reads is seen once. A key
// held while the focus goes and comes back is down all along (FocusHeldKeys.h).
KeyboardState TakeKeys();
// The movement and wheel gathered since the last call, with the buttons as they are now and
// those pressed since the last call.
MouseState TakeMouse();

bool HasFocus();
// Grows by one each time the focus goes; a device acquired in the foreground is lost
// once it changes.
uint32_t FocusLossCount();

}  // namespace InputEvents

}  // namespace Platform
