/*
 * Checks the level and profile that the Game state was entered with. A value out of range is
 * reported through ASSERT, and the getter falls back to level 0 or to no profile.
 */
#include "Src/Game/PN_GameStateConfig.h"

#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_SaveData.h"

namespace Pannato {

int32_t CGameStateConfig::GetLevel() const {
  // Valid levels run from 0 to kLevelCount - 1; m_nLevel equal to kLevelCount fails here and gives
  // level 0.
  const bool valid = m_nLevel >= 0 && m_nLevel < kLevelCount;
  ASSERT(valid, "the game was started with level %d", m_nLevel);
  return valid ? m_nLevel : 0;
}

int32_t CGameStateConfig::GetProfile() const {
  // The lower bound is -1, not 0, so "no profile" passes without a report.
  const bool valid = m_nProfile >= -1 && m_nProfile < kProfileCount;
  ASSERT(valid, "the game was started with profile %d", m_nProfile);
  return valid ? m_nProfile : -1;
}

}  // namespace Pannato
