/*
 * Draws by invoking its own clone of a delegate, which SetObject replaces; with no delegate,
 * Render does nothing.
 */
#include "Framework/Scene/ksQuickNode.h"

namespace Kestrom {

CQuickNode::CQuickNode(const char* name, const PtrToMember0::iPtr* callback)
    : ISceneNode(name), m_pCallback(callback ? callback->Clone() : nullptr) {}

CQuickNode::~CQuickNode() { delete m_pCallback; }

void CQuickNode::SetObject(const PtrToMember0::iPtr* callback) {
  // Without this check, passing back the held copy would delete it before it is cloned.
  if (callback == m_pCallback) return;
  delete m_pCallback;
  m_pCallback = callback ? callback->Clone() : nullptr;
}

void CQuickNode::Render() {
  if (m_pCallback) m_pCallback->Invoke();
}

}  // namespace Kestrom
