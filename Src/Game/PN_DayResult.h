#pragma once

#include <cstdint>

namespace Pannato {

struct SProfile;

// A finished day of the level (0..74) in the profile: its best progress only rises, and the
// first won day (progress 1 or more) opens the next level; the reached level only rises.
void RecordDayResult(SProfile& profile, int32_t level, float progress);

}  // namespace Pannato
