/*
 * A state wanting the asset and debug modules that posts AE_STATE_FINISHED in every PostUpdate.
 */
#include "Framework/App/ksAS_Exit.h"

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksModule.h"

namespace Kestrom {

CAS_Exit::CAS_Exit() { m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG}; }

void CAS_Exit::PostUpdate(float) { PostEvent(CApplicationEvent(AE_STATE_FINISHED)); }

}  // namespace Kestrom
