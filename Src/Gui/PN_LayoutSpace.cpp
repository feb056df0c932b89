#include "Src/Gui/PN_LayoutSpace.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

namespace {

const float kScreenCentre = 2048.0f;
const float kHalfScreen = 256.0f;

}  // namespace

Vector4 g_PointerPosition = {};

Vector4 ProjectToLayoutSpace(float x, float y) {
  if (!HasCurrentCamera()) {
    ASSERT(false, "no current camera to project the pointer with");
    return {};
  }
  CViewCamera& camera = *GetCurrentCamera();
  return camera.ScreenToWorld((x - kScreenCentre) / kHalfScreen, (y - kScreenCentre) / kHalfScreen, camera.GetEye().z);
}

bool IsPointInRect(float x, float y, float centreX, float centreY, float width, float height, bool edges) {
  const float left = centreX - width * 0.5f, right = centreX + width * 0.5f;
  const float bottom = centreY - height * 0.5f, top = centreY + height * 0.5f;
  if (edges) return x >= left && x <= right && y >= bottom && y <= top;
  return x > left && x < right && y > bottom && y < top;
}

}  // namespace Pannato
