/*
 * Turns hundredths of a decibel into the linear gains the mixer applies.
 */
#include "Platform/Audio/GainLaw.h"

#include <cmath>

#include "Platform/Audio/AudioTypes.h"

namespace Platform {

float VolumeToGain(int32_t volume) {
  if (volume <= kVolumeSilent) return 0.0f;
  if (volume >= kVolumeFull) return 1.0f;
  return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

// A pan of 2000 gives left 10^(-1) = 0.1 and right 1.
StereoGain PanToGains(int32_t pan) {
  if (pan > 0) return {VolumeToGain(-pan), 1.0f};
  return {1.0f, VolumeToGain(pan)};
}

}  // namespace Platform
