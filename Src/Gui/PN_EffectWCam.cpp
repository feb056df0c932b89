/*
 * Gives an effect layer a camera of its own, copied from a camera resource, and maps points seen
 * by the scene's current camera into that layer's world. AttachCamera copies the resource's view
 * at time 0 into the node's camera at the standard aspect. Render makes that camera current for
 * the base class's drawing, then restores the caller's camera. ProjectNodeToLayoutSpace reads the
 * same copied camera and the same resource.
 */
#include "Src/Gui/PN_EffectWCam.h"

#include <cmath>

#include "Fulcra/Render/RenderStates.h"

namespace Pannato {

namespace {

const float kCameraNear = 0.01f, kCameraFar = 1000.0f;
// Screen coordinates from ProjectToScreen are mapped to -1..1 about these: x 2304 gives (2304 -
// 2048) / 256 = 1.
const float kScreenCentre = 2048.0f, kHalfScreen = 256.0f;

}  // namespace

CEffectWCam::CEffectWCam(const char* name, int32_t layer)
    : CEffectNode(name, layer), m_Camera(kCameraNear, kCameraFar) {}

void CEffectWCam::AttachCamera(Kestrom::CResourceCamera* camera) {
  m_pCameraResource = camera;
  camera->GetObject()->ApplyToCamera(m_Camera, 0.0f);
  m_Camera.SetProjection(PROJECTION_CUSTOM, m_Camera.GetFov(), CViewCamera::kStandardAspect);
}

void CEffectWCam::Render() {
  CViewCamera* previous = GetCurrentCamera();
  SetCurrentCamera(&m_Camera);
  m_Camera.Apply();
  CEffectNode::Render();
  // The previous camera may be null; it becomes current again either way, and only a real one is
  // reapplied.
  SetCurrentCamera(previous);
  if (previous) previous->Apply();
}

bool ProjectNodeToLayoutSpace(const Vector4& point, CEffectWCam& node, Vector4& out) {
  Vector4 screen;
  if (!HasCurrentCamera() || !node.GetCameraResource() ||
      !ProjectToScreen(Vector3{point.x, point.y, point.z, 0}, &screen)) {
    return false;
  }
  const Vector4 eye = node.GetCameraResource()->GetObject()->GetEye(0.0f);
  // The eye's distance from the origin sets how far along the node camera's ray the result lies:
  // an eye at (3, 4, 0) gives 5.
  const float distance = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
  out = node.GetCamera().ScreenToWorld((screen.x - kScreenCentre) / kHalfScreen,
                                       (screen.y - kScreenCentre) / kHalfScreen, distance);
  return true;
}

}  // namespace Pannato
