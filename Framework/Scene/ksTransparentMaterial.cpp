/*
 * Turns on alpha blending and fades each pass to the material's alpha, then restores the
 * transparency factor to 1.
 */
#include "Framework/Scene/ksTransparentMaterial.h"

#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

void CTransparentMaterial::BeginPass(int32_t, ISceneNode*) {
  BlendOn();
  BlendAlpha();
  SetTransparencyFactor(m_fAlpha);
}

void CTransparentMaterial::EndPass(int32_t, ISceneNode*) { SetTransparencyFactor(1.0f); }

}  // namespace Kestrom
