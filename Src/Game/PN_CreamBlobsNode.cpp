/*
 * AddBlob takes blobs from a fixed pool and lists them in m_aInUse, oldest first. Render walks
 * that list backwards into one triangle batch, and Reset gives every blob back.
 */
#include "Src/Game/PN_CreamBlobsNode.h"

#include "Fulcra/Render/CTriangle3D.h"
#include "Src/Gui/PN_GuiResources.h"

namespace Pannato {

CCreamBlobsNode::CCreamBlobsNode() : ISceneNode("cream blobs") { m_aInUse.reserve(kCapacity); }

void CCreamBlobsNode::Init() { m_pTexture = ResidentJptTexture("minigame_blob"); }

bool CCreamBlobsNode::AddBlob(float x, float y) {
  SCreamBlob* blob = m_Pool.Take();
  // A full pool of kCapacity blobs refuses the new blob.
  if (!blob) return false;
  *blob = {x, y, 0.0f, 0.0f};
  m_aInUse.push_back(blob);
  return true;
}

// Returned newest first, the pool hands them out again in the order of a fresh pool.
void CCreamBlobsNode::Reset() {
  for (auto blob = m_aInUse.rbegin(); blob != m_aInUse.rend(); ++blob) m_Pool.Return(*blob);
  m_aInUse.clear();
}

void CCreamBlobsNode::Render() {
  // Nothing is batched while no blob is in use.
  if (m_aInUse.empty()) return;
  // For example, a kSize of 0.1 gives a square from x - 0.05 to x + 0.05.
  const float half = kSize / 2;
  TriBatch3D_Begin(m_pTexture);
  for (auto each = m_aInUse.rbegin(); each != m_aInUse.rend(); ++each) {
    const float x = (*each)->m_fX, y = (*each)->m_fY;
    TriBatch3D_AddQuad({x - half, y - half, 0.0f}, {x - half, y + half, 0.0f}, {x + half, y + half, 0.0f},
                       {x + half, y - half, 0.0f});
  }
  TriBatch3D_End();
}

}  // namespace Pannato
