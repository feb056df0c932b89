#include <algorithm>
#include <cmath>

#include "Fulcra/Sound/ISoundOGG.h"

// A volume that is not a number is silence.
float OggVolumeRoot(float volume) {
  if (std::isnan(volume)) return 0.0f;
  return std::pow(std::clamp(volume, 0.0f, 1.0f), 0.25f);
}

int OggVolumeToDevice(float root) { return -10000 - static_cast<int>(root * -10000.0f); }
