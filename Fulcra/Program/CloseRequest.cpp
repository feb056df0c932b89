#include "Fulcra/Program/CloseRequest.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/Window/Message.h"

namespace {

// Looking at the messages turns the system's events into messages, which costs little, but
// not nothing per item of a list of thousands.
const std::chrono::milliseconds kLookInterval(50);

std::atomic<bool> g_bCloseRequested{false};
std::chrono::steady_clock::time_point g_LastLook;

bool LookAtWaitingMessages() {
  const auto now = std::chrono::steady_clock::now();
  if (now - g_LastLook < kLookInterval) return false;
  g_LastLook = now;
  return Platform::IsCloseWaiting();
}

}  // namespace

void NoteCloseRequested() { g_bCloseRequested = true; }

void ResetCloseRequest() {
  g_bCloseRequested = false;
  g_LastLook = {};
}

bool IsCloseRequested() {
  if (IsMainThread() && !g_bCloseRequested && LookAtWaitingMessages()) NoteCloseRequested();
  return g_bCloseRequested;
}

void EndIfCloseRequested() {
  if (!IsCloseRequested()) return;
  fflush(nullptr);
  // Other threads (the loading screen, the sound) are running: leave without running static
  // destructors under them, as a fatal error does.
  std::_Exit(0);
}
