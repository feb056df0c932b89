/*
 * Asks the global save module to save when one exists; otherwise nothing happens.
 */
#include "Src/Game/PN_SaveModuleWriter.h"

#include "Framework/App/ksSaveModule.h"

namespace Pannato {

void CSaveModuleWriter::WriteSave() {
  if (Kestrom::g_pSaveModule) Kestrom::g_pSaveModule->Save();
}

}  // namespace Pannato
