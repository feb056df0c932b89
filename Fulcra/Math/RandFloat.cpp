#include "Fulcra/Math/RandFloat.h"

#include <algorithm>

#include "Platform/System/Rand.h"

// Computed in double: a product rounded to float first could land one step beyond b, and
// rounding the result could still leave the range, so it is held within it.
float RandFloat(float a, float b) {
  if (!(a < b)) return a;
  const int r = Platform::Rand() & 0x7FFF;
  const double value = a + (static_cast<double>(b) - a) * r / 32767.0;
  return std::clamp(static_cast<float>(value), a, b);
}

int RandInt() { return Platform::Rand(); }

void SeedRandom(unsigned seed) { Platform::SeedRand(seed); }
