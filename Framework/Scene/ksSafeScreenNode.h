#pragma once

#include "Framework/Scene/ksSceneNode.h"

namespace Kestrom {

// Outlines the part of the virtual screen that every display shows: 87% of it both ways
// under a wide-screen camera, else 84.4% across and 80.8% down, centred.
class CSafeScreenNode : public ISceneNode {
 public:
  // Thickness of the outline, in virtual screen units.
  static constexpr float kLineWidth = 2.0f;

  explicit CSafeScreenNode(const char* name) : ISceneNode(name) {}
  void Reset() override {}
  void Render() override;
};

}  // namespace Kestrom
