/*
 * Turns a scripted player's clicks and key presses into input steps and hands them out one per
 * call of Pump. A queued step always goes first. When the queue empties, a random wait is drawn,
 * and the test's look is called to queue more only when nothing is queued and no wait is left. The
 * frame count, the log and the frame-limit check all advance in Pump.
 */
#include "Support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/Window/SDLWindow.h"
#include "Support/SdlEvents.h"

namespace {

// Pumps between the clicks of one look and the next look.
const int kShortestWait = 2;
const int kLongestWait = 8;

}  // namespace

SInputStep MoveStepTo(const Vector4& point) {
  // 2048 is the middle of the virtual screen's 1792..2304 range on both axes, the target when
  // there is no camera.
  Vector4 screen{2048.0f, 2048.0f, 0.0f, 0.0f};
  if (HasCurrentCamera()) {
    // The camera is applied first so that the projection is the current camera's.
    GetCurrentCamera()->Apply();
    ProjectToScreen(Vector3{point.x, point.y, point.z, 0.0f}, &screen);
  }
  return MoveStep(screen.x, screen.y);
}

CScriptedPlayer::CScriptedPlayer(uint32_t seed, int frameLimit, Look look, Clock clock)
    : m_Random(seed), m_nFrameLimit(frameLimit), m_Look(std::move(look)), m_Clock(std::move(clock)) {
  if (g_Display.m_pWindow) SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
}

void CScriptedPlayer::Click(const Vector4& point, const std::string& what) {
  m_aQueued.emplace_back(MoveStepTo(point), "");
  // Only the press carries the words, so the log line is written in the pump that presses.
  m_aQueued.emplace_back(ButtonStep(true), what);
  m_aQueued.emplace_back(ButtonStep(false), "");
}

void CScriptedPlayer::Type(SDL_Scancode key, const std::string& what) {
  m_aQueued.emplace_back(KeyStep(key, true), what);
  // The wait keeps the key down through one whole pump between the down and the up event.
  m_aQueued.emplace_back(WaitStep(), "");
  m_aQueued.emplace_back(KeyStep(key, false), "");
}

void CScriptedPlayer::Note(const std::string& what) { m_szLog += LogLine(what); }

std::string CScriptedPlayer::LogLine(const std::string& what) const {
  char line[64];
  // The prefix is cut to 63 characters by snprintf; without a clock it reads 0.00.
  std::snprintf(line, sizeof(line), "frame %d, clock %.2f: ", m_nFrame, m_Clock ? m_Clock() : 0.0f);
  return line + what + "\n";
}

void CScriptedPlayer::Pump() {
  // Because the test is ==, the failure is added once, on exactly the limit frame, while later
  // pumps go on.
  if (++m_nFrame == m_nFrameLimit) {
    ADD_FAILURE() << "the player stopped the game after " << m_nFrameLimit << " frames; it did:\n" << m_szLog;
    EnginePostQuit();
  }
  if (!m_aQueued.empty()) {
    const auto& [step, what] = m_aQueued.front();
    DeliverInputStep(step);
    if (!what.empty()) m_szLog += LogLine(what);
    m_aQueued.pop_front();
    // The wait is drawn only when the last queued step leaves; for example, a draw of 3 gives
    // three idle pumps and a look on the fourth.
    if (m_aQueued.empty()) m_nWait = std::uniform_int_distribution<int>(kShortestWait, kLongestWait)(m_Random);
    return;
  }
  if (m_nWait > 0) {
    --m_nWait;
    return;
  }
  m_Look(*this);
}
