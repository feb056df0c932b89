#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector4.h"

namespace Pannato {

// The game's effect instances; the effect player's table gives each its effect and layer.
enum EEffectInstance : int32_t {
  EFFECT_MONEY_STARS,    // "Stars" over money collected at the counter
  EFFECT_PROGRESS_STAR,  // "HudStar": the progress bar's star
  EFFECT_SHOP_STAR,      // "HudStar": an upgrade bought in the shop
  EFFECT_FIRST_BURST,    // "LevelCompleted": the first of the won day's four bursts
  EFFECT_INSTANCE_COUNT = EFFECT_FIRST_BURST + 4
};

// Plays the game's effect instances where something happened: the game's effect player.
class IEffectPlayer {
 public:
  virtual ~IEffectPlayer() = default;
  // Plays effect instance n at a point of the world; the player projects it into its
  // effects' space, so callers never project first.
  virtual void PlayAt(int32_t instance, const Vector4& position) = 0;
};

}  // namespace Pannato
