#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector4.h"

namespace Pannato {

// Plays the game's effect instances where something happened: the game's effect player.
class IEffectPlayer {
 public:
  virtual ~IEffectPlayer() = default;
  // Plays effect instance n at a point of the world; the player projects it into its
  // effects' space, so callers never project first.
  virtual void PlayAt(int32_t instance, const Vector4& position) = 0;
};

}  // namespace Pannato
