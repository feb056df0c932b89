/*
 * Checks Platform::VirtualKeyFromSDL, which turns an SDL scancode, keycode and modifier state into
 * an integer key code. The cases expect letters to follow the keycode (the layout's meaning),
 * main-row digits to follow the scancode, keypad keys to follow Num Lock, and unmapped or
 * out-of-range scancodes to give 0.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "Platform/Window/VirtualKeys.h"

TEST(VirtualKeys, FromSDLKeys) {
  // One input pair and the code it must map to; every case here is checked with Num Lock on.
  struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int virtualKey;
  };
  // The Q/a and 1/ampersand rows give the two inputs different meanings. A letter is expected from
  // the keycode. A main-row digit is expected from the scancode even when the keycode is a symbol.
  const KeyCase kCases[] = {
      {SDL_SCANCODE_A, SDLK_a, 'A'},
      {SDL_SCANCODE_Q, SDLK_a, 'A'},  // a French keyboard: the letter, not the place
      {SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {SDL_SCANCODE_0, SDLK_0, '0'},
      {SDL_SCANCODE_F1, SDLK_F1, 112},
      {SDL_SCANCODE_F4, SDLK_F4, 115},
      {SDL_SCANCODE_F12, SDLK_F12, 123},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33},
      {SDL_SCANCODE_END, SDLK_END, 35},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, 45},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, 96},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 162},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 161},
      {SDL_SCANCODE_LALT, SDLK_LALT, 164},
      {SDL_SCANCODE_MUTE, SDLK_MUTE, 0},
  };
  for (const KeyCase& c : kCases) {
    // Streaming the scancode names the failing row, since all rows share this one expectation.
    EXPECT_EQ(Platform::VirtualKeyFromSDL(c.scancode, c.keycode, KMOD_NUM), c.virtualKey) << "scancode " << c.scancode;
  }
  // -1 and SDL_NUM_SCANCODES lie just outside the valid scancode range on either side, and both
  // must give 0.
  EXPECT_EQ(Platform::VirtualKeyFromSDL(-1, 0, KMOD_NUM), 0);
  EXPECT_EQ(Platform::VirtualKeyFromSDL(SDL_NUM_SCANCODES, 0, KMOD_NONE), 0);
}

// With Num Lock off the keypad gives the keys printed under its digits.
TEST(VirtualKeys, TheKeypadFollowsNumLock) {
  struct KeypadCase {
    SDL_Scancode scancode;
    int withNumLock;
    int withoutNumLock;
  };
  // Enter and plus keep one code in both states, while the other keys switch to a second code when
  // Num Lock is off.
  const KeypadCase kCases[] = {
      {SDL_SCANCODE_KP_9, 105, 33},     {SDL_SCANCODE_KP_3, 99, 34},       {SDL_SCANCODE_KP_1, 97, 35},
      {SDL_SCANCODE_KP_7, 103, 36},     {SDL_SCANCODE_KP_4, 100, 37},      {SDL_SCANCODE_KP_8, 104, 38},
      {SDL_SCANCODE_KP_6, 102, 39},     {SDL_SCANCODE_KP_2, 98, 40},       {SDL_SCANCODE_KP_5, 101, 12},
      {SDL_SCANCODE_KP_0, 96, 45},      {SDL_SCANCODE_KP_PERIOD, 110, 46}, {SDL_SCANCODE_KP_ENTER, 13, 13},
      {SDL_SCANCODE_KP_PLUS, 107, 107},
  };
  for (const KeypadCase& c : kCases) {
    // An unknown keycode makes the result depend on the scancode and modifiers alone.
    const SDL_Keycode keycode = SDLK_UNKNOWN;
    EXPECT_EQ(Platform::VirtualKeyFromSDL(c.scancode, keycode, KMOD_NUM), c.withNumLock) << c.scancode;
    // Shift held with Num Lock on must not change the code.
    EXPECT_EQ(Platform::VirtualKeyFromSDL(c.scancode, keycode, KMOD_NUM | KMOD_LSHIFT), c.withNumLock) << c.scancode;
    EXPECT_EQ(Platform::VirtualKeyFromSDL(c.scancode, keycode, KMOD_NONE), c.withoutNumLock) << c.scancode;
  }
  // With Num Lock off, a main-row 9 still gives the digit, so only keypad scancodes react to the
  // Num Lock state.
  EXPECT_EQ(Platform::VirtualKeyFromSDL(SDL_SCANCODE_9, SDLK_9, KMOD_NONE), '9') << "the main row is not the keypad";
}
