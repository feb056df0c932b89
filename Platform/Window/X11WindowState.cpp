#include "Platform/Window/X11WindowState.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform {

void MarkUnmappedX11WindowFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // The desktop conventions let a client set the state of a window not yet mapped itself;
  // once mapped, only a request to the window manager changes it.
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&fullScreen), 1);
  XFlush(display);
#else
  (void)window;
#endif
}

}  // namespace Platform
