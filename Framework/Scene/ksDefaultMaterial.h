#pragma once

#include "Framework/Scene/ksSceneMaterial.h"

namespace Kestrom {

// What every node starts with: depth-tested and depth-written (less or equal), alpha
// blended, no alpha test.
class CDefaultMaterial : public ISceneMaterial {
 public:
  explicit CDefaultMaterial(const char* name = "DefaultMat") : ISceneMaterial(name) {}
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;
};

}  // namespace Kestrom
