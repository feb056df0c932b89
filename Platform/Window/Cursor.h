#pragma once

namespace Platform {

struct Window;

// The mouse pointer in desktop pixels, as the mouse events taken from the system so far
// left it (like the keyboard state, so that events a test or a player script puts into the
// queue move it too): the last event's client position plus its window's position.
void GetCursorPos(int& x, int& y);
// Puts the pointer at a desktop position. The real pointer is warped inside the window it
// was last over, which also works where the system has no global warp.
void SetCursorPos(int x, int y);
// Desktop pixels to the window's client pixels; unchanged without a window.
void ScreenToClient(Window* window, int& x, int& y);
// Whether the mouse events taken so far leave the pointer over the window's client area,
// both edges included: false before the first of them, and from the pointer's leaving the
// window until it enters again or moves over it.
bool IsMouseInWindow(Window* window);

}  // namespace Platform
