#include "Platform/Window/X11WindowLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

struct SWatched {
  ::Window window;
  bool lost;
};

// Failures come on whichever thread made the request: the frame's or the loading screen's.
std::mutex g_lock;
std::vector<SWatched> g_watched;
XErrorHandler g_previous = nullptr;
XErrorHandler g_xlibDefault = nullptr;
XIOErrorHandler g_previousConnection = nullptr;

bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The failures a request on a window that is no longer there brings; extension requests
// (the OpenGL ones) name the window in failures of their own.
bool SaysTheWindowIsGone(const XErrorEvent& error) {
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code >= FirstExtensionError;
}

// Under g_lock.
std::vector<SWatched>::iterator FindWatched(::Window window) {
  return std::find_if(g_watched.begin(), g_watched.end(), [window](const SWatched& w) { return w.window == window; });
}

void MarkLost(::Window window) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto watched = FindWatched(window);
  if (watched != g_watched.end()) watched->lost = true;
}

bool IsLost(::Window window) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto watched = FindWatched(window);
  return watched != g_watched.end() && watched->lost;
}

// SDL asks the server whether a window it hides or destroys is on the screen and waits for
// the server to take it off; about a window that is gone it gets no answer and would wait
// for good. The wait is told the window went.
void TellSDLTheWindowWentOff(Display* display, ::Window window) {
  XEvent unmapped{};
  unmapped.xunmap = XUnmapEvent{UnmapNotify, 0, False, display, window, window, False};
  XPutBackEvent(display, &unmapped);
}

// SDL's own handler puts the desktop's mode back from inside the failure when a display is
// in another mode: a request that waits for the display this failure holds.
bool RestoringTheModeWouldHang() {
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_DisplayMode current;
    SDL_DisplayMode desktop;
    if (SDL_GetCurrentDisplayMode(display, &current) == 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
        std::memcmp(&current, &desktop, sizeof current) != 0) {
      return true;
    }
  }
  return false;
}

// SDL goes on with what a failed query left (a parent window that it never learnt), so that
// once a window is lost, any window may be missing.
bool TakeAsLoss(::Window window) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto watched = FindWatched(window);
  if (watched != g_watched.end()) watched->lost = true;
  return std::any_of(g_watched.begin(), g_watched.end(), [](const SWatched& w) { return w.lost; });
}

int OnFailure(Display* display, XErrorEvent* error) {
  if (SaysTheWindowIsGone(*error) && TakeAsLoss(error->resourceid)) return 0;
  return (RestoringTheModeWouldHang() ? g_xlibDefault : g_previous)(display, error);
}

[[noreturn]] int OnLostConnection(Display* display) {
  std::fprintf(stderr, "The connection to the X display \"%s\" was lost: the program ends.\n", DisplayString(display));
  // Nothing may run on the way out: exit handlers would wait for threads that wait for the
  // display. A save being written is written to a file of its own first and stays whole.
  _exit(1);
}

void TakeOverFailures() {
  g_previous = XSetErrorHandler(nullptr);
  g_xlibDefault = XSetErrorHandler(OnFailure);
  g_previousConnection = XSetIOErrorHandler(OnLostConnection);
  // SDL tells of the server's events only when asked.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void GiveBackFailures() {
  XSetErrorHandler(g_previous);
  XSetIOErrorHandler(g_previousConnection);
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return;
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_watched.empty()) TakeOverFailures();
  g_watched.push_back(SWatched{info.info.x11.window, false});
}

void DestroyX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) {
    SDL_DestroyWindow(window);
    return;
  }
  if (IsLost(info.info.x11.window)) TellSDLTheWindowWentOff(info.info.x11.display, info.info.x11.window);
  SDL_DestroyWindow(window);
  // A lost window's last requests fail too; the failures come back while still ours.
  XSync(info.info.x11.display, False);
  std::lock_guard<std::mutex> lock(g_lock);
  const auto watched = FindWatched(info.info.x11.window);
  if (watched == g_watched.end()) return;
  g_watched.erase(watched);
  if (g_watched.empty()) GiveBackFailures();
}

void NoteX11Event(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify) MarkLost(event.xdestroywindow.window);
}

bool IsX11WindowLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  return X11InfoOf(window, info) && IsLost(info.info.x11.window);
}

#else

void WatchX11Window(SDL_Window*) {}
void DestroyX11Window(SDL_Window* window) { SDL_DestroyWindow(window); }
void NoteX11Event(const SDL_SysWMmsg&) {}
bool IsX11WindowLost(SDL_Window*) { return false; }

#endif

}  // namespace Platform
