/*
 * Turns blending on in additive mode for the pass; EndPass changes no state.
 */
#include "Framework/Scene/ksAdditiveMaterial.h"

#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

void CAdditiveMaterial::BeginPass(int32_t, ISceneNode*) {
  BlendOn();
  BlendAdditive();
}

void CAdditiveMaterial::EndPass(int32_t, ISceneNode*) {}

}  // namespace Kestrom
