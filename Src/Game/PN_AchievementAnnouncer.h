#pragma once

#include <cstdint>

namespace Pannato {

// Shows the player that an achievement was awarded: the achievement bubble of the game's
// interface.
class IAchievementAnnouncer {
 public:
  virtual ~IAchievementAnnouncer() = default;
  // Shows achievement n (0..18) with its reward: the announcement and its first bubble
  // become active, its second bubble inactive.
  virtual void AnnounceAchievement(int32_t achievement) = 0;
};

}  // namespace Pannato
