#pragma once

#include "Platform/Window/DisplayModes.h"
#include "Platform/Window/Message.h"

namespace Platform {

struct Window;
class GLSurface;

// Opens a hidden, fixed-size window for OpenGL drawing whose client area is
// clientWidth x clientHeight. Every message for it goes to the procedure. Null when no
// window can be made (the reason in GLSurface::GetCreateError).
Window* CreateGameWindow(const char* title, int clientWidth, int clientHeight, WindowProcedure procedure);
// The window's OpenGL surface, for the graphics device; it goes with the window.
GLSurface* GetWindowSurface(Window* window);
// Sends kMsgDestroy to the procedure, then closes the window; its messages still
// waiting are dropped.
void DestroyWindow(Window* window);

// Shows the window and makes it the active one: kMsgActivateApp (1) follows.
void ShowWindow(Window* window);
bool IsWindowShown(Window* window);
void SetWindowTitle(Window* window, const char* title);
const char* GetWindowTitle(Window* window);
// Places the client area at x, y (desktop pixels) with the given size.
void MoveWindow(Window* window, int x, int y, int clientWidth, int clientHeight);
void GetClientSize(Window* window, int& width, int& height);
// Full screen on the display at the given mode; false when the system refused. A window not
// shown yet shows full screen from the start.
bool SetWindowFullScreen(Window* window, int display, const DisplayMode& mode);
// Whether full screen was asked for last (a window manager may not honour it).
bool IsWindowFullScreen(Window* window);
void SetWindowWindowed(Window* window);
// The size of the display the window is on (of the first display without a window).
void GetScreenSize(Window* window, int& width, int& height);

// The mouse cursor over the program's windows.
void ShowCursor(bool show);

}  // namespace Platform
