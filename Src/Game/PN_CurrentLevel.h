#pragma once

#include <cstdint>

namespace Pannato {

// What the player's money and the statistics read of the level being played.
class ICurrentLevel {
 public:
  virtual ~ICurrentLevel() = default;

  // 0..4, -1 while no level is loaded.
  virtual int32_t GetEnvironment() const = 0;
  // The level within its environment, 0..14; -1 while none is loaded.
  virtual int32_t GetLevel() const = 0;
  // What level `level` (1..3) of the environment upgrade `upgrade` (0..6) of this environment
  // costs; 0 for one the environment does not offer.
  virtual float GetEnvironmentUpgradeCost(int32_t upgrade, int32_t level) const = 0;
};

}  // namespace Pannato
