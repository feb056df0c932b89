#include "Platform/Window/KeyboardState.h"

#include <SDL2/SDL_events.h>

#include <cstring>

#include "Platform/Window/VirtualKeys.h"

namespace Platform {

namespace {

const uint8_t kDown = 0x80;

uint8_t g_state[256];

// Each common modifier code with its left and right codes.
struct Modifier {
  uint8_t common;
  uint8_t left;
  uint8_t right;
};

const Modifier kModifiers[] = {{kVkShift, kVkLeftShift, kVkRightShift},
                               {kVkControl, kVkLeftControl, kVkRightControl},
                               {kVkMenu, kVkLeftMenu, kVkRightMenu}};

uint8_t VirtualKeyOfButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0x01;
    case SDL_BUTTON_RIGHT:
      return 0x02;
    case SDL_BUTTON_MIDDLE:
      return 0x04;
    case SDL_BUTTON_X1:
      return 0x05;
    case SDL_BUTTON_X2:
      return 0x06;
    default:
      return 0;
  }
}

void SetKey(uint8_t virtualKey, bool down) {
  if (virtualKey == 0) return;
  g_state[virtualKey] = down ? kDown : 0;
  for (const Modifier& modifier : kModifiers) {
    if (virtualKey == modifier.left || virtualKey == modifier.right) {
      g_state[modifier.common] = (g_state[modifier.left] | g_state[modifier.right]) & kDown;
    }
  }
}

}  // namespace

void GetKeyboardState(uint8_t (&state)[256]) { std::memcpy(state, g_state, sizeof(state)); }

void ClearKeyboardState() { std::memset(g_state, 0, sizeof(g_state)); }

void TrackKeyboardState(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      SetKey(VirtualKeyFromSDL(key.scancode, key.sym, key.mod), event.key.state == SDL_PRESSED);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetKey(VirtualKeyOfButton(event.button.button), event.button.state == SDL_PRESSED);
      break;
    default:
      break;
  }
}

}  // namespace Platform
