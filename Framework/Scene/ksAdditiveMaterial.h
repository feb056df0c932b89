#pragma once

#include "Framework/Scene/ksSceneMaterial.h"

namespace Kestrom {

// Adds the node's colour, weighted by its alpha, to what is there.
class CAdditiveMaterial : public ISceneMaterial {
 public:
  explicit CAdditiveMaterial(const char* name) : ISceneMaterial(name) {}
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;
};

}  // namespace Kestrom
