#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"

namespace Kestrom {

// Draws one layer of the running particle effects through the process's effect manager;
// nothing while there is none.
class CEffectNode : public ISceneNode {
 public:
  CEffectNode(const char* name, int32_t layer) : ISceneNode(name), m_nLayer(layer) {}

  void Reset() override {}
  void Render() override;

  int32_t m_nLayer;
};

}  // namespace Kestrom
