#pragma once

#include "Framework/Scene/ksSceneMaterial.h"

namespace Kestrom {

// Alpha blended, with everything the node draws through the default shaders faded to the
// material's alpha (the renderer's transparency factor, back to 1 after the pass).
class CTransparentMaterial : public ISceneMaterial {
 public:
  CTransparentMaterial(const char* name, float alpha) : ISceneMaterial(name), m_fAlpha(alpha) {}
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;

  float m_fAlpha;
};

}  // namespace Kestrom
