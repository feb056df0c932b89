#include "Platform/Window/FocusHeldKeys.h"

#include <SDL2/SDL_events.h>

#include <cstring>

namespace Platform {

namespace {

// The system's own key-ups come right before the loss; in full screen the desktop first takes
// its screen back (the window's size events come between), which takes a moment on a busy
// machine. A player's own release this shortly before another window takes the focus, with
// the same key pressed again right after the return, is rare, and costs that one press.
const uint32_t kFocusLossReleaseMs = 500;
// A key's key-up and its key-down this close are the key held on: no hand lets go of a key and
// presses it again this fast.
const uint32_t kHeldOnMs = 10;
// A held key's first repeat comes within this of the focus's return: no desktop waits longer
// before it repeats a key.
const int32_t kFocusReturnRepeatMs = 1000;

// What the player does at the window. None of it comes between the system's key-ups and the
// loss, only what the window itself goes through (its size, place, exposure) and the events of
// the devices that are read in the background.
bool IsPlayersInput(uint32_t type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FocusHeldKeys::Track(const SDL_Event& event, uint8_t code, bool wasDown) {
  LetGoOfStale(event.common.timestamp);
  if (event.type == SDL_KEYUP || event.type == SDL_KEYDOWN) m_abHeld[code] = false;
  if (event.type == SDL_KEYUP) {
    if (code != 0 && wasDown) {
      m_abReleasedInRun[code] = true;
      m_anReleasedAt[code] = event.key.timestamp;
    }
    return;
  }
  if (IsPlayersInput(event.type)) EndRun(event, code);
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) TrackFocus(false, event.window.timestamp);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) TrackFocus(true, event.window.timestamp);
  }
}

void FocusHeldKeys::TrackFocus(bool gained, uint32_t time) {
  m_bAway = !gained;
  if (gained) {
    m_nBackAt = time;
  } else {
    for (int code = 1; code < 256; ++code) {
      m_abThroughLoss[code] = m_abReleasedInRun[code] && time - m_anReleasedAt[code] <= kFocusLossReleaseMs;
      if (!m_abThroughLoss[code]) continue;
      m_abHeld[code] = true;
      m_pfnHoldKey(uint8_t(code), true);
    }
  }
  ForgetRun();
}

void FocusHeldKeys::EndRun(const SDL_Event& event, uint8_t code) {
  const bool heldOn = event.type == SDL_KEYDOWN && m_abReleasedInRun[code] && m_abThroughLoss[code] &&
                      event.key.timestamp - m_anReleasedAt[code] <= kHeldOnMs;
  if (heldOn) m_pfnHoldKey(code, true);
  for (int key = 1; key < 256; ++key) {
    if (m_abReleasedInRun[key] && !(heldOn && key == code)) m_abThroughLoss[key] = false;
  }
  ForgetRun();
}

void FocusHeldKeys::ForgetRun() { std::memset(m_abReleasedInRun, 0, sizeof(m_abReleasedInRun)); }

void FocusHeldKeys::LetGoOfStale(uint32_t now) {
  if (m_bAway || int32_t(now - m_nBackAt) <= kFocusReturnRepeatMs) return;
  for (int code = 1; code < 256; ++code) {
    if (!m_abHeld[code]) continue;
    m_abHeld[code] = false;
    m_pfnHoldKey(uint8_t(code), false);
  }
}

void FocusHeldKeys::Clear() {
  ForgetRun();
  std::memset(m_abHeld, 0, sizeof(m_abHeld));
  std::memset(m_abThroughLoss, 0, sizeof(m_abThroughLoss));
  m_bAway = false;
}

}  // namespace Platform
