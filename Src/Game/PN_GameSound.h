#pragma once

#include <cstdint>

namespace Pannato {

// Plays an effect sound once through the context's sound player, when it lends one; a sound
// still playing starts again from its start when stopFirst is set, else plays on. Nothing
// happens with sound off (the player's rule).
void PlayGameSound(int32_t id, bool stopFirst = false);

}  // namespace Pannato
