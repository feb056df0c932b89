/*
 * Keeps a running record of keyboard, mouse and focus state by installing an SDL event watch,
 * which SDL calls for each event as it is added to the queue, and hands that record out through
 * the Take functions. Start zeroes the record before installing the watch, and Stop removes the
 * watch. Each key or button press also sets a sticky byte in a separate pressed array. TakeKeys
 * and TakeMouse OR that array into the current state and then clear it, so a press and release
 * between two reads is still reported once. Mouse movement and wheel add up until TakeMouse zeroes
 * them, and every event is shown to the FocusHeldKeys object before the key array changes.
 */
#include "Platform/Input/InputEvents.h"

#include <SDL_events.h>
#include <SDL_timer.h>

#include <cstring>

#include "Platform/Input/KeyCodes.h"
#include "Platform/Window/FocusHeldKeys.h"

namespace Platform::InputEvents {

namespace {

// Only the watch and the Take functions touch this record, and Start clears it with memset, so
// every field must stay plain data.
struct Tracker {
  KeyboardState keys;
  KeyboardState pressedKeys;  // went down since the last read, whether or not still down
  MouseState mouse;
  // Sticky like pressedKeys and indexed like mouse.buttons.
  uint8_t pressedButtons[kMouseButtonCount];
  bool bFocus;
  // Counts only changes from focused to unfocused, because TrackWindow requires bFocus to be true
  // first.
  uint32_t nFocusLosses;
};

Tracker g_tracker;

// SDL's buttons are 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
int MouseButtonIndex(uint8_t sdlButton) {
  // Example: SDL_BUTTON_RIGHT (3) maps to index 1 and SDL button 4 maps to 3; button 0 and
  // anything from 9 up give -1, and TrackButton drops those.
  static const int kIndexes[] = {-1, 0, 2, 1, 3, 4, 5, 6, 7};
  return sdlButton < sizeof(kIndexes) / sizeof(kIndexes[0]) ? kIndexes[sdlButton] : -1;
}

// Writes only the current key state and never pressedKeys, so a key set through this callback is
// not reported as a fresh press.
void HoldKey(uint8_t code, bool down) { g_tracker.keys.keys[code] = down ? kStateDown : 0; }

FocusHeldKeys g_HeldThroughFocus(HoldKey);

void TrackKey(const SDL_KeyboardEvent& key) {
  const uint8_t code = KeyCodeFromScancode(key.keysym.scancode);
  // Scan codes without a key code are dropped here, so key code 0 is never written by this path.
  if (code == 0) return;
  const bool down = key.state == SDL_PRESSED;
  g_tracker.keys.keys[code] = down ? kStateDown : 0;
  // pressedKeys only gains bits here, and only TakeKeys and Start clear it.
  if (down) g_tracker.pressedKeys.keys[code] = kStateDown;
}

void TrackButton(const SDL_MouseButtonEvent& button) {
  const int index = MouseButtonIndex(button.button);
  if (index < 0) return;
  const bool down = button.state == SDL_PRESSED;
  g_tracker.mouse.buttons[index] = down ? kStateDown : 0;
  if (down) g_tracker.pressedButtons[index] = kStateDown;
}

void TrackWheel(const SDL_MouseWheelEvent& wheel) {
  // Negates y for flipped devices so that positive z stays away from the user; two notches away
  // give y = 2 and z += 240.
  const int32_t notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  g_tracker.mouse.z += notches * kWheelNotch;
}

void TrackWindow(const SDL_WindowEvent& window) {
  // A second focus loss with no gain in between is not counted again.
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST && g_tracker.bFocus) {
    g_tracker.bFocus = false;
    ++g_tracker.nFocusLosses;
  } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    g_tracker.bFocus = true;
  }
}

int Watch(void*, SDL_Event* event) {
  const bool keyEvent = event->type == SDL_KEYDOWN || event->type == SDL_KEYUP;
  // For non-key events code is 0, so the lookup below reads slot 0, which TrackKey never writes.
  const uint8_t code = keyEvent ? KeyCodeFromScancode(event->key.keysym.scancode) : 0;
  // Runs before the switch so that Track sees the key's state from before this event.
  g_HeldThroughFocus.Track(*event, code, IsDownByte(g_tracker.keys.keys[code]));
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TrackKey(event->key);
      break;
    case SDL_MOUSEMOTION:
      // Relative motion adds up until TakeMouse zeroes it.
      g_tracker.mouse.x += event->motion.xrel;
      g_tracker.mouse.y += event->motion.yrel;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TrackButton(event->button);
      break;
    case SDL_MOUSEWHEEL:
      TrackWheel(event->wheel);
      break;
    case SDL_WINDOWEVENT:
      TrackWindow(event->window);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

void Start() {
  // Clears every field, including the sticky arrays and the focus-loss count.
  std::memset(&g_tracker, 0, sizeof(g_tracker));
  g_HeldThroughFocus.Clear();
  // Set after the memset, because a zeroed record would read as unfocused.
  g_tracker.bFocus = true;
  // Installed last so that no event can arrive while the record is being reset.
  SDL_AddEventWatch(Watch, nullptr);
}

void Stop() { SDL_DelEventWatch(Watch, nullptr); }

KeyboardState TakeKeys() {
  // Called before the copy, so any change it makes through HoldKey shows in this read.
  g_HeldThroughFocus.LetGoOfStale(SDL_GetTicks());
  KeyboardState keys = g_tracker.keys;
  // Example: a key pressed and released between two reads has keys byte 0 and pressed byte 0x80,
  // so it is reported as 0x80 this once.
  for (uint32_t code = 0; code < kKeyCount; ++code) keys.keys[code] |= g_tracker.pressedKeys.keys[code];
  std::memset(&g_tracker.pressedKeys, 0, sizeof(g_tracker.pressedKeys));
  return keys;
}

MouseState TakeMouse() {
  MouseState mouse = g_tracker.mouse;
  for (uint32_t button = 0; button < kMouseButtonCount; ++button)
    mouse.buttons[button] |= g_tracker.pressedButtons[button];
  std::memset(g_tracker.pressedButtons, 0, sizeof(g_tracker.pressedButtons));
  // Buttons are not reset here because they carry the live state; only the movement and wheel
  // totals start over.
  g_tracker.mouse.x = g_tracker.mouse.y = g_tracker.mouse.z = 0;
  return mouse;
}

bool HasFocus() { return g_tracker.bFocus; }

uint32_t FocusLossCount() { return g_tracker.nFocusLosses; }

}  // namespace Platform::InputEvents
