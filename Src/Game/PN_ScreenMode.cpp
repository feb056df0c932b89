#include "Src/Game/PN_ScreenMode.h"

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

namespace {

constexpr int kWindowHeight = 768;
constexpr float kWideAbove = 1.45f;
constexpr int kShowCursor = 0;

// The camera draws into the screen frame of the window or the desktop (ScreenFrame.h).
float AspectOf(bool fullScreen) {
  if (!fullScreen) return ScreenFrameAspectOf(GetConfiguredWindowWidth(), kWindowHeight);
  int width = 0;
  int height = 0;
  GetDesktopSize(width, height);
  // Without a desktop to measure the window's shape stands.
  if (width <= 0 || height <= 0) return ScreenFrameAspectOf(GetConfiguredWindowWidth(), kWindowHeight);
  return ScreenFrameAspectOf(width, height);
}

}  // namespace

void ApplyScreenMode(bool fullScreen) {
  const float aspect = AspectOf(fullScreen);
  SetWideScreenDisplay(aspect > kWideAbove);
  if (HasCurrentCamera()) GetCurrentCamera()->SetKindAspect(PROJECTION_CUSTOM, aspect);
  if (!fullScreen) {
    EngineSetWindowed(kShowCursor);
  } else if (IsEngineWindowed()) {
    EngineSetFullScreen(kShowCursor);
  }
}

}  // namespace Pannato
