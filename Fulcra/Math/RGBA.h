#pragma once

#include <cstdint>

// A colour packed as A8R8G8B8: alpha in the high byte, then red, green and blue.
struct RGBA {
  uint32_t argb = 0;
};
