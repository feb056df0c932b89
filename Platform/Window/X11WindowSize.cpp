/*
 * Reads a window's size straight from the X server through Xlib rather than from SDL. Returns
 * false for a window that is not X11 or in a build without the X11 driver.
 */
#include "Platform/Window/X11WindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform {

bool GetX11WindowSize(SDL_Window* window, int* width, int* height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  // On every false result, width and height are left as they were.
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace Platform
