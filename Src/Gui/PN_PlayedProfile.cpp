#include "Src/Gui/PN_PlayedProfile.h"

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"

namespace Pannato {

SProfile* PlayedProfile() {
  const CContext* context = CContext::Get();
  return context && context->m_pPlayer ? context->m_pPlayer->GetProfile() : nullptr;
}

}  // namespace Pannato
