/*
 * Renders the node by handing its terrain, which must not be null, to RenderTerrain.
 */
#include "Framework/Scene/ksTerrainNode.h"

#include "Fulcra/Render/Terrain.h"

namespace Kestrom {

void CTerrainNode::Render() { RenderTerrain(*m_pTerrain); }

}  // namespace Kestrom
