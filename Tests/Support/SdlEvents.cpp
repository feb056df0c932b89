/*
 * Builds SDL events by hand and pushes them onto SDL's queue, so the code under test reads them
 * like input from the system. Each event starts zeroed and is stamped with the window id last
 * passed to SetEventWindow. Each push fills only the fields its own event type carries.
 */
#include "Support/SdlEvents.h"

#include <cstdio>

namespace {

// This is 0 until SetEventWindow is called.
uint32_t g_nWindowId = 0;

}  // namespace

void SetEventWindow(uint32_t sdlWindowId) { g_nWindowId = sdlWindowId; }

void PushKey(SDL_Scancode scancode, bool down, SDL_Keycode keycode, uint16_t modifiers) {
  // The zeroing leaves every field not set below at 0, such as the timestamp and the repeat flag.
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  // Without an explicit keycode, SDL's mapping of the scancode under the current layout is used.
  event.key.keysym.sym = keycode != SDLK_UNKNOWN ? keycode : SDL_GetKeyFromScancode(scancode);
  event.key.keysym.mod = modifiers;
  event.key.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}

void PushMouseButton(uint8_t button, bool down, int x, int y) {
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  event.button.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y, int xrel, int yrel) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  event.motion.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}

void PushWheel(int notches) {
  SDL_Event event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  // Both the integer and the float wheel fields get the same count, for readers of either one.
  event.wheel.preciseY = static_cast<float>(notches);
  event.wheel.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}

namespace {

// Every window notice shares this builder; only the event id differs.
void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  event.window.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}

}  // namespace

void PushFocus(bool gained) { PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }

void PushExposed() { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }

void PushMouseCrossing(bool entered) { PushWindowEvent(entered ? SDL_WINDOWEVENT_ENTER : SDL_WINDOWEVENT_LEAVE); }

void PushText(const char* utf8) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  // snprintf cuts text longer than the event's buffer and always ends it with a terminator.
  std::snprintf(event.text.text, sizeof(event.text.text), "%s", utf8);
  event.text.windowID = g_nWindowId;
  SDL_PushEvent(&event);
}
