#include <algorithm>
#include <cmath>

#include "Fulcra/Sound/ISoundOGG.h"

float OggVolumeRoot(float volume) { return std::pow(std::clamp(volume, 0.0f, 1.0f), 0.25f); }

int OggVolumeToDevice(float root) { return -10000 - static_cast<int>(root * -10000.0f); }
