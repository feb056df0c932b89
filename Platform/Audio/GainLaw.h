#pragma once

#include <cstdint>

// How volume and pan in hundredths of a decibel become linear gains.
namespace Platform {

// 10^(volume / 2000); -10000 and below are silence.
float VolumeToGain(int32_t volume);

// Pan attenuates the far side only: a pan of +p lowers the left channel by p hundredths of
// a decibel, -p the right one; the near side keeps full level, so the centre is 1 on both.
struct StereoGain {
  float left;
  float right;
};
StereoGain PanToGains(int32_t pan);

}  // namespace Platform
