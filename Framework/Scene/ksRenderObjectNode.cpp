/*
 * Wraps one model instance, created with the node and deleted with it; each Render first advances
 * the instance with Update and then draws it.
 */
#include "Framework/Scene/ksRenderObjectNode.h"

#include "Fulcra/World/CModelInstance.h"

namespace Kestrom {

CRenderObjectNode::CRenderObjectNode(const char* name, CModel* model)
    : ISceneNode(name), m_pRenderObject(new CModelInstance(model)) {}

CRenderObjectNode::~CRenderObjectNode() { delete m_pRenderObject; }

void CRenderObjectNode::Render() {
  m_pRenderObject->Update();
  m_pRenderObject->Render();
}

}  // namespace Kestrom
