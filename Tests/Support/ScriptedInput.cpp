/*
 * Runs a CScriptedInput's steps from the engine's pump hook. The constructor registers the object
 * as the one live script, points events at the game window and installs OnPump. Each pump then
 * delivers at most one step: an UNTIL step is held until its condition holds or the limit runs
 * out, and a single quit is posted after the last step. DeliverInputStep turns a step into SDL
 * events and keeps the pointer's last client pixel, so moves carry relative motion and button
 * events land where the pointer stands.
 */
#include "Support/ScriptedInput.h"

#include <gtest/gtest.h>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/Window/SDLWindow.h"
#include "Support/RenderEngine.h"
#include "Support/SdlEvents.h"

namespace {

// OnPump is a static hook with no object of its own, so it reaches the live script through this
// pointer, which the constructor sets and the destructor clears.
CScriptedInput* g_pScript = nullptr;
// Where the pointer stands, in client pixels.
int g_nPointerX = 0;
// Only a MOVE step changes these, so a button pressed before any move lands at (0,0), or wherever
// an earlier script left the pointer.
int g_nPointerY = 0;

}  // namespace

SInputStep KeyStep(SDL_Scancode key, bool down) { return {SInputStep::KEY, key, down}; }

SInputStep MoveStep(float x, float y) { return {SInputStep::MOVE, SDL_SCANCODE_UNKNOWN, false, x, y}; }

SInputStep ButtonStep(bool down) { return {SInputStep::BUTTON, SDL_SCANCODE_UNKNOWN, down}; }

SInputStep WaitStep() { return {SInputStep::WAIT}; }

SInputStep CheckStep(std::function<void()> check) {
  SInputStep step{SInputStep::CHECK};
  step.m_Check = std::move(check);
  return step;
}

std::vector<SInputStep> ClickAt(float x, float y) { return {MoveStep(x, y), ButtonStep(true), ButtonStep(false)}; }

CScriptedInput::CScriptedInput(std::vector<SInputStep> steps) : m_aSteps(std::move(steps)) {
  // A second live script would take over both g_pScript and the single pump hook.
  EXPECT_EQ(g_pScript, nullptr) << "one script at a time";
  g_pScript = this;
  // Without a window, events keep whatever window id was set last.
  if (g_Display.m_pWindow) SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
  SetPumpHook(&CScriptedInput::OnPump);
}

CScriptedInput::~CScriptedInput() {
  SetPumpHook(nullptr);
  g_pScript = nullptr;
}

SInputStep UntilStep(std::function<bool()> done) {
  SInputStep step{SInputStep::UNTIL};
  step.m_Until = std::move(done);
  return step;
}

void CScriptedInput::OnPump() {
  CScriptedInput& script = *g_pScript;
  ++script.m_nPumps;
  // With 3 steps, pumps 1 to 3 deliver steps 0 to 2, pump 4 posts the quit and moves m_nStep to 4,
  // and later pumps do nothing.
  const size_t index = script.m_nStep;
  if (index < script.m_aSteps.size()) {
    if (!script.Finishes(script.m_aSteps[index])) return;
    // Finishes has already run with the old index, so its failure message names the step that
    // waited.
    ++script.m_nStep;
    DeliverInputStep(script.m_aSteps[index]);
  } else if (index == script.m_aSteps.size()) {
    ++script.m_nStep;
    EnginePostQuit();
  }
}

bool CScriptedInput::Finishes(const SInputStep& step) {
  // Every kind but UNTIL finishes on its first pump, and so does an UNTIL whose condition already
  // holds.
  if (step.m_eKind != SInputStep::UNTIL || step.m_Until()) {
    // Resetting here makes the next UNTIL count from zero.
    m_nWaited = 0;
    return true;
  }
  // With kUntilLimit at 3000, failing pumps 1 to 2999 return false; the 3000th fails the test and
  // lets the script go on instead of hanging.
  if (++m_nWaited < kUntilLimit) return false;
  ADD_FAILURE() << "step " << m_nStep << " waited " << kUntilLimit << " pumps in vain";
  m_nWaited = 0;
  return true;
}

void DeliverInputStep(const SInputStep& step) {
  switch (step.m_eKind) {
    case SInputStep::KEY:
      PushKey(step.m_eKey, step.m_bDown);
      break;
    case SInputStep::MOVE: {
      const SBackBufferPixel pixel =
          VirtualToPixel(step.m_fX, step.m_fY, g_Display.m_nClientWidth, g_Display.m_nClientHeight);
      const int x = pixel.x, y = pixel.y;
      // Relative motion is measured from the last delivered pixel, so the first move is measured
      // from (0,0).
      PushMouseMotion(x, y, x - g_nPointerX, y - g_nPointerY);
      g_nPointerX = x;
      g_nPointerY = y;
      break;
    }
    case SInputStep::BUTTON:
      PushMouseButton(SDL_BUTTON_LEFT, step.m_bDown, g_nPointerX, g_nPointerY);
      break;
    case SInputStep::WAIT:
    // There is nothing to push: the pump itself is the step.
    case SInputStep::UNTIL:
      break;
    case SInputStep::CHECK:
      step.m_Check();
      break;
  }
}
