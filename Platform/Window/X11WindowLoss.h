#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace Platform {

// Another client of the X server may destroy a window of the program (as `xdotool windowclose`
// does), and the server may cut the program off (xkill, the server ending). Every request on a
// destroyed window then fails, and X's own answer to a failure ends the program, after SDL
// has put the desktop's display mode back from inside the failure, which can hang it for good.
// While a window is watched, failures about it mark it lost instead, and a lost connection
// ends the program at once with a message. All of it does nothing for a window of another
// system.
void WatchX11Window(SDL_Window* window);
// Destroys a window, watched or not, and takes the failures its last requests still bring.
void DestroyX11Window(SDL_Window* window);
// Looks at a system event the pump took (SDL_SYSWMEVENT): the server tells of the window's end.
void NoteX11Event(const SDL_SysWMmsg& message);
bool IsX11WindowLost(SDL_Window* window);

}  // namespace Platform
