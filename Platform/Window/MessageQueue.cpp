/*
 * A single queue of messages, fed two ways: PostMessage appends to it directly, while PeekMessage
 * and IsCloseWaiting first poll SDL and turn its events into appended messages. Messages leave
 * from the front in the order they came in. DropMessagesOf, DropAllMessages and
 * WithdrawLastMessage can take them out from anywhere. Sending bypasses the queue and runs a live
 * window's procedure at once.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <iterator>

#include "Platform/Window/SDLWindow.h"
#include "Platform/Window/Window.h"

namespace Platform {

namespace {

std::deque<Message> g_queue;

// Before the video subsystem starts nothing is polled, so messages the program posts itself still
// come out. The closes of lost windows are posted after every polled event.
void TranslatePendingEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) TranslateEvent(event);
  PostClosesOfLostWindows();
}

}  // namespace

void PostMessage(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  g_queue.push_back(Message{window, id, wParam, lParam});
}

void PostQuitMessage(int exitCode) { PostMessage(nullptr, kMsgQuit, static_cast<uintptr_t>(exitCode), 0); }

void DropMessagesOf(Window* window) {
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                               [window](const Message& message) { return message.window == window; }),
                g_queue.end());
}

void DropAllMessages() { g_queue.clear(); }

bool WithdrawLastMessage(const std::function<bool(const Message&)>& which) {
  const auto last = std::find_if(g_queue.rbegin(), g_queue.rend(), which);
  if (last == g_queue.rend()) return false;
  // The base of the reverse iterator one further on is the forward iterator to the very element
  // found.
  g_queue.erase(std::next(last).base());
  return true;
}

bool PeekMessage(Message& message) {
  // Polling only when the queue is empty means already posted messages come out before system
  // events still waiting.
  if (g_queue.empty()) TranslatePendingEvents();
  if (g_queue.empty()) return false;
  message = g_queue.front();
  g_queue.pop_front();
  return true;
}

bool IsCloseWaiting() {
  TranslatePendingEvents();
  return std::any_of(g_queue.begin(), g_queue.end(), [](const Message& message) {
    return message.id == kMsgQuit || message.id == kMsgClose || message.id == kMsgDestroy ||
           (message.id == kMsgSysCommand && message.wParam == kScClose);
  });
}

intptr_t SendMessage(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  // A window already destroyed is no longer in the list, so a message reaching it gives 0 and runs
  // nothing.
  if (!IsLiveWindow(window) || !window->procedure) return 0;
  return window->procedure(window, id, wParam, lParam);
}

intptr_t DispatchMessage(const Message& message) {
  return SendMessage(message.window, message.id, message.wParam, message.lParam);
}

intptr_t DefaultWindowProcedure(Window* window, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case kMsgSysCommand:
      // The close command becomes a close, and a close destroys, so a close command the procedure
      // passes on ends in DestroyWindow.
      if (wParam == kScClose) SendMessage(window, kMsgClose, 0, 0);
      return 0;
    case kMsgClose:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace Platform
