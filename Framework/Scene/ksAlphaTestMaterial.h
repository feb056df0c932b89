#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneMaterial.h"

namespace Kestrom {

// Alpha blended and depth-tested, drawing only the pixels whose alpha passes the test
// (greater or equal to 64 unless set otherwise); the test is off again after the pass.
class CAlphaTestMaterial : public ISceneMaterial {
 public:
  explicit CAlphaTestMaterial(const char* name);
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;

  uint32_t m_nAlphaFunction;  // a compare function
  uint8_t m_nReference;
};

}  // namespace Kestrom
