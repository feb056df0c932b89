/*
 * BeginPass turns on blending, depth and an alpha test built from the two fields; EndPass turns
 * off only the alpha test.
 */
#include "Framework/Scene/ksAlphaTestMaterial.h"

#include "Fulcra/Render/RenderStates.h"

namespace Kestrom {

// Alpha from 64 to 255 passes; alpha from 0 to 63 is discarded.
CAlphaTestMaterial::CAlphaTestMaterial(const char* name)
    : ISceneMaterial(name), m_nAlphaFunction(Platform::Gfx::CMP_GREATEREQUAL), m_nReference(64) {}

void CAlphaTestMaterial::BeginPass(int32_t, ISceneNode*) {
  BlendOn();
  BlendAlpha();
  DepthTestOn();
  DepthWriteOn();
  SetAlphaTest(m_nAlphaFunction, m_nReference);
  AlphaTestOn();
}

void CAlphaTestMaterial::EndPass(int32_t, ISceneNode*) { AlphaTestOff(); }

}  // namespace Kestrom
