/*
 * BeginPass sets depth, blending and alpha test on every pass, whatever an earlier material left;
 * EndPass restores nothing.
 */
#include "Framework/Scene/ksDefaultMaterial.h"

#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

void CDefaultMaterial::BeginPass(int32_t, ISceneNode*) {
  DepthTestOn();
  SetDepthFunc(Platform::Gfx::CMP_LESSEQUAL);
  DepthWriteOn();
  BlendOn();
  BlendAlpha();
  AlphaTestOff();
}

void CDefaultMaterial::EndPass(int32_t, ISceneNode*) {}

}  // namespace Kestrom
