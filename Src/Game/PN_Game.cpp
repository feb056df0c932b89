#include "Src/Game/PN_Game.h"

#include "Framework/App/ksModule.h"
#include "Src/Game/PN_GameStateConfig.h"

namespace Pannato {

CGame::CGame() {
  using namespace Kestrom;
  m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_RENDER, MODULE_SAVE, MODULE_SOUND};
  m_pConfig = new CGameStateConfig;
}

bool CGame::AcceptsType(int32_t type) { return type == 0 || type == 1 || type == 4 || type == 5; }

const CGameStateConfig& CGame::GetStateConfig() const { return static_cast<const CGameStateConfig&>(*m_pConfig); }

}  // namespace Pannato
