/*
 * Render passes its layer to the effect manager and skips drawing when there is no manager.
 */
#include "Framework/Scene/ksEffectNode.h"

#include "Fulcra/World/CEffectManager.h"

namespace Kestrom {

void CEffectNode::Render() {
  if (CEffectManager* manager = CEffectManager::Get()) manager->RenderLayer(m_nLayer);
}

}  // namespace Kestrom
