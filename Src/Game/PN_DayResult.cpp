/*
 * Records a finished day in a profile, reading the old best before raising it.
 */
#include "Src/Game/PN_DayResult.h"

#include <algorithm>

#include "Src/Game/PN_SaveData.h"

namespace Pannato {

void RecordDayResult(SProfile& profile, int32_t level, float progress) {
  float& best = profile.m_afLevelProgress[level];
  // Only the first win opens a level: best 0.8 and progress 1.2 on level 3 make the reached level
  // at least 4.
  if (best < 1.0f && progress >= 1.0f) profile.m_nReachedLevel = std::max(profile.m_nReachedLevel, level + 1);
  if (best < progress) best = progress;
}

}  // namespace Pannato
