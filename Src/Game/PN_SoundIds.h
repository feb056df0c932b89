#pragma once

#include <cstdint>

namespace Pannato {

// The game's effect sounds by id: each is the "SoundOGG" resource of its name, and content
// names a sound by that name. Id 0 ("sound_credits") stands for "no sound" in the game data,
// whose users play nothing for it.
const int32_t kEffectSoundCount = 57;
const int32_t kNoSound = 0;

// Null for an id outside 0..kEffectSoundCount - 1.
const char* GetEffectSoundName(int32_t id);
// The id of a name, letter case aside as with resource names; -1 for any other name.
int32_t FindEffectSoundId(const char* name);

}  // namespace Pannato
