#include "Framework/Scene/ksSceneRoutines.h"

#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

SDeviceVertex MakeVertex2D(float x, float y, const uint8_t* colour, float u, float v) { return MakeVertex3D(x, y, 0, colour, u, v); }

SDeviceVertex MakeVertex3D(float x, float y, float z, const uint8_t* colour, float u, float v) {
  return SDeviceVertex{x, y, z, PackDoubledColor(colour[0], colour[1], colour[2], colour[3]), u, v};
}

void AddSpriteQuad(const SDeviceVertex (&corners)[4], CGrowArray<SDeviceVertex>& batch, SDeviceVertex (&drawn)[6]) {
  const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    drawn[i] = corners[kTriangles[i]];
    batch.Add(drawn[i]);
  }
}

float GetCameraAspect() { return HasCurrentCamera() ? GetCurrentCamera()->GetAspect() : CViewCamera::kStandardAspect; }

}  // namespace Kestrom
