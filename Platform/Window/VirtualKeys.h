#pragma once

#include <cstdint>

namespace Platform {

// Virtual-key codes the window layer itself hands out with a meaning of its own.
enum VirtualKey : uint8_t {
  kVkBack = 0x08,
  kVkTab = 0x09,
  kVkReturn = 0x0D,
  kVkShift = 0x10,
  kVkControl = 0x11,
  kVkMenu = 0x12,  // Alt
  kVkEscape = 0x1B,
  kVkF4 = 0x73,
  kVkF10 = 0x79,
  kVkLeftShift = 0xA0,
  kVkRightShift = 0xA1,
  kVkLeftControl = 0xA2,
  kVkRightControl = 0xA3,
  kVkLeftMenu = 0xA4,
  kVkRightMenu = 0xA5,
};

// The virtual-key code of a key given by its SDL scancode, key code and the modifier
// state of its event (SDL_Scancode, SDL_Keycode, SDL_Keymod); letters follow the keyboard
// layout, every other key its position. Left and right modifiers keep their own codes
// (kVkLeftShift ...). With Num Lock off the keypad's digits and point are the navigation
// keys they are labelled with (keypad 9 Page Up, keypad 0 Insert ...). 0 for keys without
// a code.
uint8_t VirtualKeyFromSDL(int scancode, int keycode, uint16_t modifiers);

}  // namespace Platform
