#include "Framework/App/ksLogo.h"

namespace Kestrom {

const CExposedClass& CLogo::GetExposedClass() {
  static const CExposedClass exposed("Kestrom::CLogo", DeleteExposed<CLogo>,
                                     {
                                         ExposedMethod("SetMinTime", &CLogo::SetMinTime),
                                         ExposedMethod("SetShowTime", &CLogo::SetShowTime),
                                         ExposedMethod("SetFadeTime", &CLogo::SetFadeTime),
                                         ExposedMethod("SetAllowCancel", &CLogo::SetAllowCancel),
                                         ExposedMethod("SetBackgroundColor", &CLogo::SetBackgroundColor),
                                         ExposedMethod("SetSize", &CLogo::SetSize),
                                         ExposedMethod("SetPos", &CLogo::SetPos),
                                     });
  return exposed;
}

}  // namespace Kestrom
