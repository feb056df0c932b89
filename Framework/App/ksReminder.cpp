#include "Framework/App/ksReminder.h"

namespace Kestrom {

// Describes CReminder to scripts: its class name, the function that deletes it, and its one method
// Show, built once on first call.
const CExposedClass& CReminder::GetExposedClass() {
  static const CExposedClass exposed("Kestrom::CReminder", DeleteExposed<CReminder>,
                                     {ExposedMethod("Show", &CReminder::Show)});
  return exposed;
}

}  // namespace Kestrom
