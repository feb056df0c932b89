#include "Platform/Window/Cursor.h"

#include <SDL2/SDL_mouse.h>

#include "Platform/Window/SDLWindow.h"

namespace Platform {

namespace {

int g_nCursorX = 0;
int g_nCursorY = 0;
uint32_t g_nCursorWindowId = 0;  // the SDL id of the window the pointer was last over

void TrackPosition(uint32_t windowId, int clientX, int clientY) {
  Window* window = FindWindow(windowId);
  if (!window) return;
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(window->sdlWindow, &left, &top);
  g_nCursorX = left + clientX;
  g_nCursorY = top + clientY;
  g_nCursorWindowId = windowId;
}

}  // namespace

void TrackCursor(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      TrackPosition(event.motion.windowID, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TrackPosition(event.button.windowID, event.button.x, event.button.y);
      break;
    default:
      break;
  }
}

void GetCursorPos(int& x, int& y) {
  x = g_nCursorX;
  y = g_nCursorY;
}

void SetCursorPos(int x, int y) {
  g_nCursorX = x;
  g_nCursorY = y;
  Window* window = FindWindow(g_nCursorWindowId);
  if (!window) return;
  ScreenToClient(window, x, y);
  SDL_WarpMouseInWindow(window->sdlWindow, x, y);
}

void ScreenToClient(Window* window, int& x, int& y) {
  if (!IsLiveWindow(window)) return;
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(window->sdlWindow, &left, &top);
  x -= left;
  y -= top;
}

}  // namespace Platform
