#include "Platform/Window/KeyboardState.h"

#include <SDL2/SDL_events.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Platform/Window/VirtualKeys.h"

namespace Platform {

namespace {

const uint8_t kDown = 0x80;

uint8_t g_state[256];
KeyboardEvents g_events;
// The entry of g_events.typed whose press may still receive its text; -1 for none.
int g_nAwaitingText = -1;

// When the window loses the focus, the system lets go of every key held (a run of key-up
// events right before the loss), and when the focus comes back, a key still held comes down
// again with its next repeat: no press of the player's. The keys of the latest run of key-up
// events and when each went up, the keys the focus took, and when it came back, by the
// events' clock (milliseconds).
bool g_abReleasedInRun[256];
uint32_t g_anReleasedAt[256];
bool g_abTakenByFocus[256];
uint32_t g_nFocusBackAt = 0;
// The system's own key-ups come at once before the loss, however slow the machine.
const uint32_t kFocusLossReleaseMs = 100;
// A held key's first repeat comes within this of the focus's return: no desktop waits longer
// before it repeats a key.
const uint32_t kFocusReturnRepeatMs = 1000;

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

// Whether the key went down (it was up before); a press of the player's when it counts.
bool SetState(uint8_t virtualKey, uint8_t state, bool counts) {
  const bool wentDown = state != 0 && g_state[virtualKey] == 0;
  g_state[virtualKey] = state;
  if (wentDown && counts) g_events.pressed[virtualKey] = kDown;
  return wentDown;
}

bool SetKey(uint8_t virtualKey, bool down, bool counts = true) {
  if (virtualKey == 0) return false;
  const bool wentDown = SetState(virtualKey, down ? kDown : 0, counts);
  for (const Modifier& modifier : kModifiers) {
    if (virtualKey == modifier.left || virtualKey == modifier.right) {
      SetState(modifier.common, (g_state[modifier.left] | g_state[modifier.right]) & kDown, counts);
    }
  }
  return wentDown;
}

// Whether the key coming down is one the focus took, back with the focus.
bool ComesBackWithTheFocus(uint8_t virtualKey, bool down, uint32_t time) {
  if (!g_abTakenByFocus[virtualKey]) return false;
  g_abTakenByFocus[virtualKey] = false;
  return down && time - g_nFocusBackAt <= kFocusReturnRepeatMs;
}

void TrackFocus(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    for (size_t key = 0; key < std::size(g_abTakenByFocus); ++key) {
      if (g_abReleasedInRun[key] && event.timestamp - g_anReleasedAt[key] <= kFocusLossReleaseMs)
        g_abTakenByFocus[key] = true;
    }
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    g_nFocusBackAt = event.timestamp;
  }
}

void AddTyped(uint8_t virtualKey, const char* text) {
  if (g_events.typed.size() >= kMaxTypedKeys) return;
  TypedKey typed{virtualKey, {}};
  std::snprintf(typed.text, sizeof(typed.text), "%s", text);
  g_events.typed.push_back(typed);
}

// A held key's repeats are no presses, and the text they type belongs to no press.
void TrackKey(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  const uint8_t virtualKey = VirtualKeyFromSDL(key.scancode, key.sym, key.mod);
  const bool down = event.state == SDL_PRESSED;
  const bool back = ComesBackWithTheFocus(virtualKey, down, event.timestamp);
  const bool wasDown = g_state[virtualKey] != 0;
  if (!SetKey(virtualKey, down, !back) || back) {
    if (down) g_nAwaitingText = -1;
    if (!down && wasDown) {
      g_abReleasedInRun[virtualKey] = true;
      g_anReleasedAt[virtualKey] = event.timestamp;
    }
    return;
  }
  g_nAwaitingText = g_events.typed.size() < kMaxTypedKeys ? int(g_events.typed.size()) : -1;
  AddTyped(virtualKey, "");
}

void TrackText(const SDL_TextInputEvent& event) {
  if (g_nAwaitingText >= 0) {
    TypedKey& press = g_events.typed[size_t(g_nAwaitingText)];
    std::snprintf(press.text, sizeof(press.text), "%s", event.text);
    g_nAwaitingText = -1;
    return;
  }
  AddTyped(0, event.text);
}

}  // namespace

void GetKeyboardState(uint8_t (&state)[256]) { std::memcpy(state, g_state, sizeof(state)); }

void TakeKeyboardEvents(KeyboardEvents& events) {
  std::memcpy(events.pressed, g_events.pressed, sizeof(events.pressed));
  events.typed.swap(g_events.typed);
  std::memset(g_events.pressed, 0, sizeof(g_events.pressed));
  g_events.typed.clear();
  g_nAwaitingText = -1;
}

void ClearKeyboardState() {
  std::memset(g_state, 0, sizeof(g_state));
  std::memset(g_abReleasedInRun, 0, sizeof(g_abReleasedInRun));
  std::memset(g_abTakenByFocus, 0, sizeof(g_abTakenByFocus));
  KeyboardEvents dropped;
  TakeKeyboardEvents(dropped);
}

void TrackKeyboardState(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      TrackFocus(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TrackKey(event.key);
      break;
    case SDL_TEXTINPUT:
      TrackText(event.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetKey(VirtualKeyOfButton(event.button.button), event.button.state == SDL_PRESSED);
      break;
    default:
      break;
  }
  if (event.type != SDL_KEYUP) std::memset(g_abReleasedInRun, 0, sizeof(g_abReleasedInRun));
}

}  // namespace Platform
