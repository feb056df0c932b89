#pragma once

#include <cstdint>

#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Scene/ksEffectNode.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

// An effect layer drawn through a camera of its own that copies a camera resource's view:
// the effects keep their place on the screen whatever camera the scene has.
class CEffectWCam : public Kestrom::CEffectNode {
 public:
  CEffectWCam(const char* name, int32_t layer);

  // The resource's current camera at its start, seen at 4:3.
  void AttachCamera(Kestrom::CResourceCamera* camera);
  // The layer through the node's camera; the current camera is current again afterwards.
  void Render() override;

  CViewCamera& GetCamera() { return m_Camera; }
  Kestrom::CResourceCamera* GetCameraResource() const { return m_pCameraResource; }

 private:
  CViewCamera m_Camera;
  Kestrom::CResourceCamera* m_pCameraResource = nullptr;
};

// Where a point of the current camera's world shows in the effect node's world: on the node
// camera's ray through the point's place on the screen, as far as the followed camera's eye
// is from the origin. False, and out untouched, for a point behind the current camera or
// without one, or a node without a camera resource.
bool ProjectNodeToLayoutSpace(const Vector4& point, CEffectWCam& node, Vector4& out);

}  // namespace Pannato
