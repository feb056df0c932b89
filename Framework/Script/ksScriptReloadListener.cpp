/*
 * Detaches a listener from its script when the listener is destroyed first.
 */
#include "Framework/Script/ksScriptReloadListener.h"

#include "Framework/Script/ksScript.h"

namespace Kestrom {

CScriptReloadListener::~CScriptReloadListener() {
  if (m_pScript) m_pScript->RemoveListener(this);
}

}  // namespace Kestrom
