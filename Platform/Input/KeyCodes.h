#pragma once

#include <cstdint>

namespace Platform {

// The keyboard's key code (the scan-code set: Escape 0x01, A 0x1E, Up 0xC8) of one of
// SDL's scan codes; 0 when the key has no code.
uint8_t KeyCodeFromScancode(int scancode);
// The SDL scan code behind a key code; 0 when none.
int ScancodeFromKeyCode(uint8_t keyCode);

}  // namespace Platform
