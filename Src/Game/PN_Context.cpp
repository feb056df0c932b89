#include "Src/Game/PN_Context.h"

namespace Pannato {

void CContext::Create() {
  if (!s_pInstance) s_pInstance = new CContext;
}

CContext::~CContext() {
  if (s_pInstance == this) s_pInstance = nullptr;
}

}  // namespace Pannato
