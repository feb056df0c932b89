#pragma once

#include "Framework/Scene/ksSceneNode.h"

struct STerrain;

namespace Kestrom {

// Draws a terrain (a scene's parts) through the renderer's collection: the parts the
// current camera may see, by material. The terrain stays its scene's.
class CTerrainNode : public ISceneNode {
 public:
  CTerrainNode(const char* name, STerrain* terrain) : ISceneNode(name), m_pTerrain(terrain) {}
  void Reset() override {}
  void Render() override;

 private:
  STerrain* m_pTerrain;
};

}  // namespace Kestrom
