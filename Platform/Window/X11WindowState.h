#pragma once

struct SDL_Window;

namespace Platform {

// Marks a window that the X server has never shown as full screen, so that a window manager
// shows it full screen from its first appearance. SDL asks for full screen only once the
// window is on the screen, and a window manager shows it decorated at its own size first.
// Does nothing for a window of another system.
void MarkUnmappedX11WindowFullScreen(SDL_Window* window);

}  // namespace Platform
