#include "Platform/Window/FocusHeldKeys.h"

#include <SDL2/SDL_events.h>

#include <cstring>

namespace Platform {

namespace {

// The system's own key-ups come at once before the loss, however slow the machine.
const uint32_t kFocusLossReleaseMs = 100;
// A held key's first repeat comes within this of the focus's return: no desktop waits longer
// before it repeats a key.
const int32_t kFocusReturnRepeatMs = 1000;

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
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) TrackFocus(false, event.window.timestamp);
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) TrackFocus(true, event.window.timestamp);
  }
  std::memset(m_abReleasedInRun, 0, sizeof(m_abReleasedInRun));
}

void FocusHeldKeys::TrackFocus(bool gained, uint32_t time) {
  m_bAway = !gained;
  if (gained) {
    m_nBackAt = time;
    return;
  }
  for (int code = 1; code < 256; ++code) {
    if (!m_abReleasedInRun[code] || time - m_anReleasedAt[code] > kFocusLossReleaseMs) continue;
    m_abHeld[code] = true;
    m_pfnHoldKey(uint8_t(code), true);
  }
}

void FocusHeldKeys::LetGoOfStale(uint32_t now) {
  if (m_bAway || int32_t(now - m_nBackAt) <= kFocusReturnRepeatMs) return;
  for (int code = 1; code < 256; ++code) {
    if (!m_abHeld[code]) continue;
    m_abHeld[code] = false;
    m_pfnHoldKey(uint8_t(code), false);
  }
}

void FocusHeldKeys::Clear() {
  std::memset(m_abReleasedInRun, 0, sizeof(m_abReleasedInRun));
  std::memset(m_abHeld, 0, sizeof(m_abHeld));
  m_bAway = false;
}

}  // namespace Platform
