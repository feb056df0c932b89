#pragma once

#include "Fulcra/World/CAnimator_Keyframed.h"

// Keys as offsets from the track's values at rest, added to the pose: positions less the rest
// position, rotations turned back by the rest rotation, scales divided by the rest scale. The
// rest values themselves become the neutral offset, which key lists without keys give.
class CAnimator_KeyframedOffset : public CAnimator_Keyframed {
 public:
  explicit CAnimator_KeyframedOffset(const char* path);
};
