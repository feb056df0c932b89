#pragma once

#include "Framework/Scene/ksSceneMaterial.h"

namespace Kestrom {

// For screen-space nodes: alpha blended, neither depth-tested nor depth-written, so that
// they lie over what was drawn before and hide nothing drawn after; depth testing and
// writing are on again after the pass.
class C2DMaterial : public ISceneMaterial {
 public:
  explicit C2DMaterial(const char* name) : ISceneMaterial(name) {}
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;
};

}  // namespace Kestrom
