#include "Support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/Window/SDLWindow.h"
#include "Support/SdlEvents.h"

namespace {

// Pumps between the clicks of one look and the next look.
const int kShortestWait = 2;
const int kLongestWait = 8;

float Along(const Vector4& v, const Vector4& axis) { return v.x * axis.x + v.y * axis.y + v.z * axis.z; }

}  // namespace

SInputStep MoveStepTo(const Vector4& point) {
  if (!HasCurrentCamera()) return MoveStep(2048.0f, 2048.0f);
  const CViewCamera& camera = *GetCurrentCamera();
  const Vector4& eye = camera.GetEye();
  const Vector4 ray{point.x - eye.x, point.y - eye.y, point.z - eye.z, 0.0f};
  const float depth = Along(ray, camera.GetForward());
  const float halfHeight = std::tan(camera.GetFov() / 2) * depth, halfWidth = halfHeight * camera.GetAspect();
  return MoveStep(2048.0f + 256.0f * Along(ray, camera.GetRight()) / halfWidth,
                  2048.0f - 256.0f * Along(ray, camera.GetUp()) / halfHeight);
}

CScriptedPlayer::CScriptedPlayer(uint32_t seed, int frameLimit, Look look, Clock clock)
    : m_Random(seed), m_nFrameLimit(frameLimit), m_Look(std::move(look)), m_Clock(std::move(clock)) {
  if (g_Display.m_pWindow) SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
}

void CScriptedPlayer::Click(const Vector4& point, const std::string& what) {
  for (const SInputStep& step : {MoveStepTo(point), ButtonStep(true), ButtonStep(false)}) m_aQueued.push_back(step);
  char line[64];
  std::snprintf(line, sizeof(line), "frame %d, clock %.2f: ", m_nFrame, m_Clock ? m_Clock() : 0.0f);
  m_szLog += line + what + "\n";
  ++m_nClicks;
}

void CScriptedPlayer::Pump() {
  if (++m_nFrame == m_nFrameLimit) {
    ADD_FAILURE() << "the player stopped the game after " << m_nFrameLimit << " frames; it did:\n" << m_szLog;
    EnginePostQuit();
  }
  if (!m_aQueued.empty()) {
    DeliverInputStep(m_aQueued.front());
    m_aQueued.pop_front();
    if (m_aQueued.empty()) m_nWait = std::uniform_int_distribution<int>(kShortestWait, kLongestWait)(m_Random);
    return;
  }
  if (m_nWait > 0) {
    --m_nWait;
    return;
  }
  m_Look(*this);
}
