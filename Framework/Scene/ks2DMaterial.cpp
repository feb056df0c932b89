/*
 * BeginPass sets blending and turns depth off; EndPass turns depth back on but leaves blending as
 * it was set.
 */
#include "Framework/Scene/ks2DMaterial.h"

#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

void C2DMaterial::BeginPass(int32_t, ISceneNode*) {
  BlendOn();
  BlendAlpha();
  DepthTestOff();
  DepthWriteOff();
}

void C2DMaterial::EndPass(int32_t, ISceneNode*) {
  DepthTestOn();
  DepthWriteOn();
}

}  // namespace Kestrom
