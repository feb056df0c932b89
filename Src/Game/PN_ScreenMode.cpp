#include "Src/Game/PN_ScreenMode.h"

#include "Fulcra/Program/Engine.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

namespace {

constexpr float kWindowHeight = 768.0f;
constexpr float kWideAbove = 1.45f;
constexpr int kShowCursor = 0;

float AspectOf(bool fullScreen) {
  if (!fullScreen) return static_cast<float>(GetConfiguredWindowWidth()) / kWindowHeight;
  int width = 0;
  int height = 0;
  GetDesktopSize(width, height);
  // Without a desktop to measure the window's shape stands.
  if (width <= 0 || height <= 0) return static_cast<float>(GetConfiguredWindowWidth()) / kWindowHeight;
  return static_cast<float>(width) / static_cast<float>(height);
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
