#include "Platform/Window/Window.h"

#include <algorithm>
#include <vector>

#include "Platform/Window/GLSurface.h"
#include "Platform/Window/SDLWindow.h"
#include "Platform/Window/X11WindowLoss.h"
#include "Platform/Window/X11WindowState.h"

namespace Platform {

namespace {

std::vector<Window*> g_windows;

// A window the system took away is not shown, moved or switched any more: SDL would wait for
// it to show, or work on with what its failed queries left.
bool IsGone(Window* window) { return IsX11WindowLost(window->sdlWindow); }

// At the desktop's own size the display keeps its mode: nothing to change, nothing to put
// back when the program ends, and no flicker. Another size changes the mode.
bool SwitchToFullScreen(SDL_Window* window, int display, const DisplayMode& mode) {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w == mode.width && desktop.h == mode.height) {
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }
  SDL_DisplayMode sdlMode{0, mode.width, mode.height, mode.refreshRate, nullptr};
  SDL_DisplayMode closest;
  if (SDL_GetClosestDisplayMode(display, &sdlMode, &closest)) sdlMode = closest;
  return SDL_SetWindowDisplayMode(window, &sdlMode) == 0 && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

}  // namespace

GLSurface* GetWindowSurface(Window* window) { return window->surface; }

Window* FindWindow(uint32_t sdlWindowId) {
  for (Window* window : g_windows) {
    if (SDL_GetWindowID(window->sdlWindow) == sdlWindowId) return window;
  }
  return nullptr;
}

bool IsLiveWindow(Window* window) {
  return window && std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}

void PostClosesOfLostWindows() {
  for (Window* window : g_windows) {
    if (window->lossTold || !IsGone(window)) continue;
    window->lossTold = true;
    PostMessage(window, kMsgSysCommand, kScClose, 0);
  }
}

Window* CreateGameWindow(const char* title, int clientWidth, int clientHeight, WindowProcedure procedure) {
  if (!InitVideo()) return nullptr;
  GLSurface* surface = GLSurface::Create(title, clientWidth, clientHeight, false);
  if (!surface) {
    ShutdownVideo();
    return nullptr;
  }
  Window* window = new Window{surface, surface->GetWindow(), procedure, false, false};
  g_windows.push_back(window);
  return window;
}

void DestroyWindow(Window* window) {
  if (!IsLiveWindow(window) || window->destroying) return;
  window->destroying = true;
  SendMessage(window, kMsgDestroy, 0, 0);
  g_windows.erase(std::find(g_windows.begin(), g_windows.end(), window));
  DropMessagesOf(window);
  delete window->surface;
  delete window;
  ShutdownVideo();
}

void ShowWindow(Window* window) {
  if (IsGone(window)) return;
  SDL_ShowWindow(window->sdlWindow);
  SDL_RaiseWindow(window->sdlWindow);
  // Not every display reports focus (SDL's offscreen driver never does).
  PostMessage(window, kMsgActivateApp, 1, 0);
}

bool IsWindowShown(Window* window) { return (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN) != 0; }

void SetWindowTitle(Window* window, const char* title) { SDL_SetWindowTitle(window->sdlWindow, title); }

const char* GetWindowTitle(Window* window) { return SDL_GetWindowTitle(window->sdlWindow); }

void MoveWindow(Window* window, int x, int y, int clientWidth, int clientHeight) {
  if (IsGone(window)) return;
  SDL_SetWindowSize(window->sdlWindow, clientWidth, clientHeight);
  SDL_SetWindowPosition(window->sdlWindow, x, y);
}

void GetClientSize(Window* window, int& width, int& height) { SDL_GetWindowSize(window->sdlWindow, &width, &height); }

bool SetWindowFullScreen(Window* window, int display, const DisplayMode& mode) {
  if (IsGone(window)) return false;
  const bool hidden = !IsWindowShown(window);
  // A window manager that shows a new window full screen shows it at the size it has.
  if (hidden) SDL_SetWindowSize(window->sdlWindow, mode.width, mode.height);
  if (hidden || SDL_GetWindowDisplayIndex(window->sdlWindow) != display) {
    SDL_SetWindowPosition(window->sdlWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
  if (!SwitchToFullScreen(window->sdlWindow, display, mode)) return false;
  if (hidden) MarkUnmappedX11WindowFullScreen(window->sdlWindow);
  return true;
}

bool IsWindowFullScreen(Window* window) { return (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0; }

void SetWindowWindowed(Window* window) {
  if (!IsGone(window)) SDL_SetWindowFullscreen(window->sdlWindow, 0);
}

void GetScreenSize(Window* window, int& width, int& height) {
  const int display = window ? SDL_GetWindowDisplayIndex(window->sdlWindow) : 0;
  DisplayMode mode = kFallbackDisplayMode;
  GetDesktopMode(display < 0 ? 0 : display, mode);
  width = mode.width;
  height = mode.height;
}

void ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace Platform
