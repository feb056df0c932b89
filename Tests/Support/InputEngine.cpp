/*
 * Drives the engine from a test body. RunWithInput starts the engine inside RunEngine, sends SDL
 * events to the game window, runs the body, then lets go of every key and mouse button before
 * shutting the engine down; Frame and Frames pump engine updates between the body's events.
 */
#include "Support/InputEngine.h"

#include <gtest/gtest.h>

#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/SDLWindow.h"
#include "Support/EngineFixture.h"
#include "Support/SdlEvents.h"

namespace {

// The window system's key state outlives the window: let go of everything a test held, the
// keypad with Num Lock on and off.
void ReleaseEverything() {
  SDL_Event event = {};
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  for (const uint16_t modifiers : {KMOD_NONE, KMOD_NUM}) {
    event.key.keysym.mod = modifiers;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
      event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
      Platform::TrackKeyboardState(event);
    }
  }
  event = {};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  for (uint8_t button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
    event.button.button = button;
    Platform::TrackKeyboardState(event);
  }
}

}  // namespace

void RunWithInput(void (*body)()) {
  // The body is kept in a static so that the lambda handed to RunEngine needs no capture.
  static void (*s_body)();
  s_body = body;
  TestSupport::RunEngine([](int) {
    EngineInit();
    SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
    s_body();
    // Before EngineDeinit, while the key state still takes events.
    ReleaseEverything();
    EngineDeinit();
  });
}

// A false update fails the test, yet the frames go on.
void Frame() { EXPECT_TRUE(EngineUpdate()); }

void Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}
