/*
 * Keeps the engine's key state by virtual key codes, with the presses and typed text gathered
 * since the last TakeKeyboardEvents. Each SDL event reaches TrackKeyboardState. The FocusHeldKeys
 * tracker sees the event first, with the key's code and whether that key was held. It can hold or
 * release keys through HoldKey, which changes the state without counting a press. GetKeyboardState
 * first lets go of stale held keys, then copies the state. ClearKeyboardState resets the state,
 * the tracker and the gathered events.
 */
#include "Platform/Window/KeyboardState.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <cstring>

#include "Platform/Window/FocusHeldKeys.h"
#include "Platform/Window/VirtualKeys.h"

namespace Platform {

namespace {

// The high bit marks a key down, both in g_state and in the pressed flags.
const uint8_t kDown = 0x80;

// Code 0 is never written, since SetKey returns early for it, so code 0 always reads as up.
uint8_t g_state[256];
KeyboardEvents g_events;
// The entry of g_events.typed whose press may still receive its text; -1 for none.
int g_nAwaitingText = -1;

// Each common modifier code with its left and right codes.
struct Modifier {
  uint8_t common;
  uint8_t left;
  uint8_t right;
};

const Modifier kModifiers[] = {{kVkShift, kVkLeftShift, kVkRightShift},
                               {kVkControl, kVkLeftControl, kVkRightControl},
                               {kVkMenu, kVkLeftMenu, kVkRightMenu}};

// Mouse buttons share the key state under codes 1, 2, 4, 5 and 6. Any other button maps to 0 and
// is ignored.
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
  // Only a change from up to down counts, so a repeat of a held key returns false.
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
      // The common code is down while either side is. Left Shift down, then Right Shift down, then
      // Left Shift up leaves Shift down; the first press marks both Left Shift and Shift as
      // pressed.
      SetState(modifier.common, (g_state[modifier.left] | g_state[modifier.right]) & kDown, counts);
    }
  }
  return wentDown;
}

// With counts false, a key the tracker holds or releases never shows up as a press.
void HoldKey(uint8_t virtualKey, bool down) { SetKey(virtualKey, down, false); }

FocusHeldKeys g_HeldThroughFocus(HoldKey);

uint8_t VirtualKeyOf(const SDL_KeyboardEvent& event) {
  return VirtualKeyFromSDL(event.keysym.scancode, event.keysym.sym, event.keysym.mod);
}

void AddTyped(uint8_t virtualKey, const char* text) {
  // Once the list holds kMaxTypedKeys entries, further keys and texts are dropped.
  if (g_events.typed.size() >= kMaxTypedKeys) return;
  TypedKey typed{virtualKey, {}};
  // snprintf truncates a long text to the buffer and always terminates it.
  std::snprintf(typed.text, sizeof(typed.text), "%s", text);
  g_events.typed.push_back(typed);
}

// A held key's repeats are no presses, and the text they type belongs to no press.
void TrackKey(const SDL_KeyboardEvent& event) {
  const uint8_t virtualKey = VirtualKeyOf(event);
  const bool down = event.state == SDL_PRESSED;
  if (!SetKey(virtualKey, down)) {
    // A repeat clears the awaiting entry, so its text becomes an entry of its own with key 0. A
    // key-up leaves a pending press able to take its text.
    if (down) g_nAwaitingText = -1;
    return;
  }
  // This is the index of the entry AddTyped is about to append, or -1 when that entry won't fit.
  g_nAwaitingText = g_events.typed.size() < kMaxTypedKeys ? int(g_events.typed.size()) : -1;
  AddTyped(virtualKey, "");
}

void TrackText(const SDL_TextInputEvent& event) {
  // Text right after a press fills that press's entry once. Any further text becomes its own entry
  // with key 0.
  if (g_nAwaitingText >= 0) {
    TypedKey& press = g_events.typed[size_t(g_nAwaitingText)];
    std::snprintf(press.text, sizeof(press.text), "%s", event.text);
    g_nAwaitingText = -1;
    return;
  }
  AddTyped(0, event.text);
}

}  // namespace

void GetKeyboardState(uint8_t (&state)[256]) {
  // A key held through a focus loss reads as up once the focus has been back a second without its
  // repeat.
  g_HeldThroughFocus.LetGoOfStale(SDL_GetTicks());
  std::memcpy(state, g_state, sizeof(state));
}

bool IsHeldThroughFocus(uint8_t virtualKey) { return g_HeldThroughFocus.IsHeld(virtualKey); }

void TakeKeyboardEvents(KeyboardEvents& events) {
  std::memcpy(events.pressed, g_events.pressed, sizeof(events.pressed));
  // After the swap, the caller holds the gathered entries and its old ones are cleared here.
  // Resetting g_nAwaitingText keeps it from indexing the emptied list.
  events.typed.swap(g_events.typed);
  std::memset(g_events.pressed, 0, sizeof(g_events.pressed));
  g_events.typed.clear();
  g_nAwaitingText = -1;
}

void ClearKeyboardState() {
  std::memset(g_state, 0, sizeof(g_state));
  g_HeldThroughFocus.Clear();
  KeyboardEvents dropped;
  // The pressed flags and typed entries are dropped through a throwaway.
  TakeKeyboardEvents(dropped);
}

void TrackKeyboardState(const SDL_Event& event) {
  const bool keyEvent = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
  const uint8_t virtualKey = keyEvent ? VirtualKeyOf(event.key) : 0;
  // This must come before TrackKey, so that wasDown reflects the state before this event applies.
  g_HeldThroughFocus.Track(event, virtualKey, g_state[virtualKey] != 0);
  switch (event.type) {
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
}

}  // namespace Platform
