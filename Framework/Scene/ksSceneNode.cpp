/*
 * Gives each node its name, its flags and an owned material; Hide and Show change only the visible
 * and shown flags.
 */
#include "Framework/Scene/ksSceneNode.h"

#include "Framework/Scene/ksDefaultMaterial.h"

namespace Kestrom {

ISceneNode::ISceneNode(const char* name)
    : m_szName(name),
      m_nFlags(SCENE_NODE_VISIBLE | SCENE_NODE_SHOWN | SCENE_NODE_CULLED),
      m_pMaterial(new CDefaultMaterial()) {}

ISceneNode::~ISceneNode() { delete m_pMaterial; }

void ISceneNode::Hide() { m_nFlags &= ~(SCENE_NODE_VISIBLE | SCENE_NODE_SHOWN); }

void ISceneNode::Show() { m_nFlags |= SCENE_NODE_VISIBLE | SCENE_NODE_SHOWN; }

void ISceneNode::SetMaterial(ISceneMaterial* material) {
  // Without this check, setting the same material again would delete it while it is still in use.
  if (material == m_pMaterial) return;
  delete m_pMaterial;
  m_pMaterial = material;
}

}  // namespace Kestrom
