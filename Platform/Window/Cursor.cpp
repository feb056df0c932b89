/*
 * Keeps the pointer's position as the mouse events passing through TrackCursor leave it: the
 * desktop position in g_nCursorX/Y, and the window and client position of the last event over a
 * window. GetCursorPos reads the desktop position, and SetCursorPos overwrites it and warps the
 * real pointer in the last window. IsMouseInWindow checks the stored client position against the
 * window's current client size.
 */
#include "Platform/Window/Cursor.h"

#include <SDL2/SDL_mouse.h>

#include "Platform/Window/SDLWindow.h"
#include "Platform/Window/Window.h"

namespace Platform {

namespace {

// Desktop position, from the window's position when the last event came plus that event's client
// position, or from the last SetCursorPos.
int g_nCursorX = 0;
int g_nCursorY = 0;
uint32_t g_nCursorWindowId = 0;  // the SDL id of the window the pointer was last over
int g_nClientX = 0;              // the last position over that window, in its client pixels
int g_nClientY = 0;
// A leave crossing sets this; an enter crossing, a motion or a button event over a known window
// clears it.
bool g_bCursorLeft = false;

void TrackPosition(uint32_t windowId, int clientX, int clientY) {
  Window* window = FindWindow(windowId);
  // Events for a window FindWindow doesn't know leave all the stored state as it was.
  if (!window) return;
  int left = 0;
  int top = 0;
  SDL_GetWindowPosition(window->sdlWindow, &left, &top);
  g_nCursorX = left + clientX;
  g_nCursorY = top + clientY;
  g_nCursorWindowId = windowId;
  g_nClientX = clientX;
  g_nClientY = clientY;
  g_bCursorLeft = false;
}

void TrackCrossing(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_LEAVE) g_bCursorLeft = true;
  if (event.event == SDL_WINDOWEVENT_ENTER) g_bCursorLeft = false;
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
    case SDL_WINDOWEVENT:
      TrackCrossing(event.window);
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
  // The warp takes client pixels: with the window at (100, 50), desktop (300, 200) warps to (200,
  // 150).
  ScreenToClient(window, x, y);
  SDL_WarpMouseInWindow(window->sdlWindow, x, y);
}

bool IsMouseInWindow(Window* window) {
  if (!IsLiveWindow(window) || g_bCursorLeft || FindWindow(g_nCursorWindowId) != window) return false;
  int width = 0;
  int height = 0;
  GetClientSize(window, width, height);
  // Both edges count as inside: with a width of 640, a client x of 640 is still over the window.
  return g_nClientX >= 0 && g_nClientY >= 0 && g_nClientX <= width && g_nClientY <= height;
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
