#pragma once

struct SDL_Window;

namespace Platform {

// The size an X server gives the window, in pixels. SDL takes a full-screen request as
// honoured at once; without a window manager that honours it, the window keeps its size
// and only the server knows it. False (sizes untouched) for a window of another system.
bool GetX11WindowSize(SDL_Window* window, int* width, int* height);

}  // namespace Platform
