#pragma once

// Inside the window layer only: what a Window is in SDL's terms.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <functional>

#include "Platform/Window/Message.h"

namespace Platform {

class GLSurface;

struct Window {
  GLSurface* surface;  // owns the SDL window and its OpenGL context
  SDL_Window* sdlWindow;
  WindowProcedure procedure;
  bool destroying;  // kMsgDestroy is on its way; a second DestroyWindow does nothing
  bool lossTold;    // the system took the window away, and its close was posted
};

// The living window SDL knows by this id, null when it is gone.
Window* FindWindow(uint32_t sdlWindowId);
bool IsLiveWindow(Window* window);
// Closes each window the system took away, as a close from its frame would, once.
void PostClosesOfLostWindows();
// Drops every waiting message of a window that is going away.
void DropMessagesOf(Window* window);
// Once the video side has stopped, nothing waiting means anything any more.
void DropAllMessages();
// Takes back the latest waiting message that `which` picks; false when none does.
bool WithdrawLastMessage(const std::function<bool(const Message&)>& which);
// Turns one SDL event into the messages it stands for, appended to the queue.
void TranslateEvent(const SDL_Event& event);
// The pointer position of the mouse events the pump takes (Cursor.h).
void TrackCursor(const SDL_Event& event);

}  // namespace Platform
