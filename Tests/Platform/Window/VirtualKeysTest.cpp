#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "Platform/Window/VirtualKeys.h"

TEST(VirtualKeys, FromSDLKeys) {
  struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int virtualKey;
  };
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
    EXPECT_EQ(Platform::VirtualKeyFromSDL(c.scancode, c.keycode), c.virtualKey) << "scancode " << c.scancode;
  }
  EXPECT_EQ(Platform::VirtualKeyFromSDL(-1, 0), 0);
  EXPECT_EQ(Platform::VirtualKeyFromSDL(SDL_NUM_SCANCODES, 0), 0);
}
